#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;

double BounceOut(double t) {
    const double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1)
        return n1 * t * t;
    if (t < 2 / d1)
        return n1 * (t - 1.5 / d1) * (t - 1.5 / d1) + 0.75;
    if (t < 2.5 / d1)
        return n1 * (t - 2.25 / d1) * (t - 2.25 / d1) + 0.9375;
    return n1 * (t - 2.625 / d1) * (t - 2.625 / d1) + 0.984375;
}

struct EaseCase {
    Ease ease;
    const char* name;
    std::function<double(double)> closed;
};

const double s = 1.70158;
const double s2 = s * 1.525;

const EaseCase kCases[] = {
    {Ease::Linear, "Linear", [](double t) { return t; }},
    {Ease::InSine, "InSine", [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, "OutSine", [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, "InOutSine", [](double t) { return -(std::cos(kPi * t) - 1) / 2; }},
    {Ease::InQuad, "InQuad", [](double t) { return t * t; }},
    {Ease::OutQuad, "OutQuad", [](double t) { return -t * (t - 2); }},
    {Ease::InOutQuad, "InOutQuad", [](double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }},
    {Ease::InCubic, "InCubic", [](double t) { return t * t * t; }},
    {Ease::OutCubic, "OutCubic", [](double t) { return std::pow(t - 1, 3) + 1; }},
    {Ease::InOutCubic, "InOutCubic",
     [](double t) { return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }},
    {Ease::InQuart, "InQuart", [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, "OutQuart", [](double t) { return 1 - std::pow(t - 1, 4); }},
    {Ease::InOutQuart, "InOutQuart",
     [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
    {Ease::InQuint, "InQuint", [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, "OutQuint", [](double t) { return 1 + std::pow(t - 1, 5); }},
    {Ease::InOutQuint, "InOutQuint",
     [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 + 16 * std::pow(t - 1, 5); }},
    {Ease::InExpo, "InExpo", [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
    {Ease::OutExpo, "OutExpo", [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo, "InOutExpo",
     [](double t) {
         if (t == 0 || t == 1)
             return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, "InCirc", [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, "OutCirc", [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc, "InOutCirc",
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, "InBack", [](double t) { return t * t * ((s + 1) * t - s); }},
    {Ease::OutBack, "OutBack", [](double t) { return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1; }},
    {Ease::InOutBack, "InOutBack",
     [](double t) {
         return t < 0.5 ? std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2) / 2
                        : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
     }},
    {Ease::InBounce, "InBounce", [](double t) { return 1 - BounceOut(1 - t); }},
    {Ease::OutBounce, "OutBounce", BounceOut},
    {Ease::InOutBounce, "InOutBounce",
     [](double t) { return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2; }},
    {Ease::InElastic, "InElastic",
     [](double t) {
         if (t == 0 || t == 1)
             return t;
         return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
     }},
    {Ease::OutElastic, "OutElastic",
     [](double t) {
         if (t == 0 || t == 1)
             return t;
         return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
     }},
    {Ease::InOutElastic, "InOutElastic",
     [](double t) {
         if (t == 0 || t == 1)
             return t;
         double c5 = 2 * kPi / 4.5;
         return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                        : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
     }},
};

TEST(Ease, EachEaseMatchesItsClosedFormAndEndpoints) {
    const double points[] = {0.0, 0.1, 0.25, 0.33, 0.5, 0.6, 0.75, 0.9, 1.0};
    for (const EaseCase& c : kCases) {
        for (double t : points) {
            EXPECT_NEAR(EaseValue(c.ease, static_cast<float>(t)), c.closed(t), 2e-5) << c.name << " at " << t;
        }
        EXPECT_NEAR(EaseValue(c.ease, 0.0f), 0.0, 1e-6) << c.name;
        EXPECT_NEAR(EaseValue(c.ease, 1.0f), 1.0, 1e-6) << c.name;
        EXPECT_EQ(EaseFromName(c.name), c.ease);
    }
}

TEST(Ease, UnsetIsTheLibraryDefaultOutQuadAndUnknownNamesAreUnset) {
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.3f), EaseValue(Ease::OutQuad, 0.3f));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    EXPECT_EQ(EaseFromName("OutQaud"), Ease::Unset);
}

TEST(Ease, BackOvershootIsAParameter) {
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125, 1e-6);  // no overshoot: plain cubic
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f, 3.0f), EaseValue(Ease::InBack, 0.2f));
}

TEST(AnimationCurve, DefaultLinearAndOutsideKeys) {
    AnimationCurve def = AnimationCurve::Default();
    EXPECT_FLOAT_EQ(def.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(def.Evaluate(1.0f), 1.0f);
    // Slope 1 out of the first key and into the last: a straight line.
    EXPECT_NEAR(def.Evaluate(0.25f), 0.25f, 1e-6);
    // Flat tangents: smoothstep, 3u^2 - 2u^3.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-6);
    AnimationCurve lin = AnimationCurve::Linear(0, 2, 2, 6);
    EXPECT_NEAR(lin.Evaluate(0.5f), 3.0f, 1e-6);
    EXPECT_FLOAT_EQ(lin.Evaluate(-1.0f), 2.0f);
    EXPECT_FLOAT_EQ(lin.Evaluate(5.0f), 6.0f);
    AnimationCurve unsorted({{1, 10, 0, 0}, {0, 0, 0, 0}});
    EXPECT_NEAR(unsorted.Evaluate(0.5f), 5.0f, 1e-5);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.4f), 0.4f);
}

}  // namespace
}  // namespace engine
