// The helpers of Common that need nothing but the engine: character checks, clock text, direction
// angle, platform paths and shader re-binding.
#include <algorithm>
#include <cmath>

#include "boot/Common.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/text/Regex.h"

namespace {

// Only the plain space is removed. A tab or a line break stays in the text and then fails the
// character check.
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ')
            out.push_back(c);
    }
    return out;
}

// A text passes when deleting every character outside the allowed class leaves it unchanged.
bool OnlyAllowed(std::string_view text, const engine::Regex& notAllowed) {
    const std::string name = WithoutBlanks(text);
    return !notAllowed.IsMatch(name);
}

std::string TwoDigits(int32_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// Looks the shader up again by its name and puts the found one on the material. When none is found
// the material keeps the shader it has, and a material without a shader is passed over.
void Rebind(const std::shared_ptr<engine::Material>& material) {
    if (!material || !material->shader())
        return;
    if (auto loaded = engine::Shader::Find(material->shaderName()))
        material->SetShader(std::move(loaded));
}

}  // namespace

bool Common::WordCheck(std::string_view text) {
    // The pattern is built on the first call and kept for later ones. It takes complete syllables
    // only, so a lone Hangul letter such as ㄱ fails here.
    static const engine::Regex notAllowed("[^0-9a-zA-Z가-힣]");
    return OnlyAllowed(text, notAllowed);
}

bool Common::WordCheckChat(std::string_view text) {
    static const engine::Regex notAllowed(R"([^\?\!\/\%\:\;\~\@\.\,\(\)\^\-\=\-\+\#0-9a-zA-Zㄱ-힣])");
    return OnlyAllowed(text, notAllowed);
}

bool Common::IsKorean(char16_t c) {
    // The first range is the complete syllables, the second the stand-alone letters of the
    // compatibility block: 가 is 0xAC00 and ㄱ is 0x3131.
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3131 && c <= 0x318E);
}

bool Common::IsEnglish(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool Common::IsInteger(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::string Common::CreateStringTime(int32_t seconds) {
    const int32_t h = seconds / 3600;
    // Whole minutes less those already counted as hours: 3725 s gives h = 1, m = 62 - 60 = 2 and r
    // = 5, so "01:02:05".
    const int32_t m = seconds / 60 - 60 * h;
    const int32_t r = seconds % 60;
    // 36000 s is ten hours, from where the hour has two digits by itself and needs no leading
    // zero.
    const std::string hours = (seconds < 36000 ? "0" : "") + std::to_string(h);
    return hours + ":" + TwoDigits(m) + ":" + TwoDigits(r);
}

float Common::ContAngle(engine::Vector3 from, engine::Vector3 to) {
    return ContAngle2(from, to);
}

float Common::ContAngle2(engine::Vector3 from, engine::Vector3 to) {
    // With a direction of length 1, its y is already the dot product with the up vector, so no
    // second vector is needed.
    const engine::Vector3 d = (to - from).normalized();
    // Rounding can push the dot product just past 1, where the arc cosine has no value.
    const float dot = std::clamp(d.y, -1.0f, 1.0f);
    const float a = std::acos(dot) * 57.29578f;
    // The arc cosine gives 0 to 180 and cannot tell left from right, so the sign of x decides. Up
    // and left at 45 degrees stays 45, the mirrored direction gives 359.9 - 45 = 314.9, and
    // straight down, with x = 0, gives 179.9.
    return d.x < 0 ? a : 359.9f - a;
}

// The answer is fixed, so the forms without a platform argument take the branch for everything but
// the iPhone: GetPlatformPath() gives "AssetBundle/AOS/".
Common::RuntimePlatform Common::CurrentPlatform() {
    return RuntimePlatform::Other;
}

std::string Common::GetPlatformPath() {
    return GetPlatformPath(CurrentPlatform());
}

std::string Common::GetPlatformPath(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer ? "AssetBundle/iOS/" : "AssetBundle/AOS/";
}

std::string Common::pathForDocumentsFile(std::string_view fileName) {
    return pathForDocumentsFile(fileName, CurrentPlatform(),
                                engine::DataFolder::Ins().Path().generic_string());
}

std::string Common::pathForDocumentsFile(std::string_view fileName, RuntimePlatform platform,
                                         std::string_view dataFolder) {
    // A slash and "." are refused on top of CheckName, so the result names one entry directly
    // inside the folder. The log line leaves the refused name out.
    if (!engine::DataFolder::CheckName(fileName).ok() || fileName.find('/') != std::string_view::npos ||
        fileName == ".") {
        engine::Debug::LogWarning("Common: refused a documents file name");
        return {};
    }
    std::string folder(dataFolder);
    auto upToLastSlash = [](std::string path) {
        const size_t slash = path.rfind('/');
        return slash == std::string::npos ? std::string() : path.substr(0, slash);
    };
    if (platform == RuntimePlatform::IPhonePlayer) {
        // Five characters are cut from the end, then the last path part: "/x/app/Data" becomes
        // "/x/app", then "/x", and the file lands in "/x/Documents/". A folder shorter than five
        // characters counts as empty, because the subtraction would wrap around.
        folder = folder.size() >= 5 ? folder.substr(0, folder.size() - 5) : std::string();
        return upToLastSlash(folder) + "/Documents/" + std::string(fileName);
    }
    // Only the last part is replaced here: "/x/data" with the name "a.txt" gives "/x/a.txt".
    return upToLastSlash(folder) + "/" + std::string(fileName);
}

void Common::ReAssignShader(engine::GameObject* root) {
    if (!root)
        return;
    for (engine::ParticleSystem* particles : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        Rebind(particles->renderer.material);
    }
    for (engine::LineRenderer* line : root->GetComponentsInChildren<engine::LineRenderer>(true)) {
        Rebind(line->material);
    }
}

std::string Common::ReplaceAll(std::string text, std::string_view marker, std::string_view value) {
    // An empty marker is found at every position, so the loop below would never end.
    if (marker.empty())
        return text;
    // The search goes on behind the inserted value. Replacing "a" by "aa" in "aba" gives "aabaa";
    // starting again at the same place would find the new "a" forever.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
    return text;
}

std::string Common::ReplaceFirst(std::string text, std::string_view marker, std::string_view value) {
    // An empty marker would match at position 0 and put the value in front of the text.
    if (marker.empty())
        return text;
    if (const size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), value);
    return text;
}

std::string Common::UnescapeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no next character and is copied as it is. Two
        // backslashes before an "n" give one backslash and a line break, because the first is
        // copied and the second pairs with the "n".
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
