#pragma once

// The story book's chapter pages, indexes and sub-story page by class name.
void RegisterStoryBookPageClasses();
