// The conversions of a camera, apart from its object. The camera looks down +z from `position`
// (its rotation is not applied: every camera of the game looks straight ahead).
//  - viewport: (0,0) bottom left to (1,1) top right of the camera's rectangle; z is the distance in
//    front of the camera;
//  - screen: pixels, (0,0) bottom left of the whole screen; the camera's rectangle `rect` (normalised)
//    picks its part of it;
//  - orthographic: half height = orthographicSize, half width = size x aspect; exact.
//  - perspective: half height at distance d = d x tan(fieldOfView / 2); exact for an unrotated camera,
//    which is the simplification.
#pragma once

namespace engine {

struct CameraPoint {
    double x = 0, y = 0, z = 0;
};

struct CameraRect {
    double x = 0, y = 0, width = 1, height = 1;
};

struct CameraView {
    bool orthographic = true;
    double orthographicSize = 5;
    double fieldOfView = 60;  // degrees, vertical
    double aspect = 0;        // width / height; 0 means from the screen and rect
    double nearClip = 0.3;
    CameraPoint position;
    CameraRect rect;
    double screenWidth = 720;
    double screenHeight = 1280;

    double Aspect() const;
    // Half extents of the view at distance `z` in front of the camera.
    double HalfHeight(double z) const;
    double HalfWidth(double z) const { return HalfHeight(z) * Aspect(); }

    CameraPoint WorldToViewport(CameraPoint world) const;
    CameraPoint ViewportToWorld(CameraPoint viewport) const;
    CameraPoint ViewportToScreen(CameraPoint viewport) const;
    CameraPoint ScreenToViewport(CameraPoint screen) const;
    CameraPoint WorldToScreen(CameraPoint world) const { return ViewportToScreen(WorldToViewport(world)); }
    CameraPoint ScreenToWorld(CameraPoint screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

    struct Ray {
        CameraPoint origin;
        CameraPoint direction;  // unit length
    };
    // Orthographic: from the near plane straight ahead; perspective: from the camera through the point.
    Ray ScreenPointToRay(double sx, double sy) const;
};

}  // namespace engine
