// The thrower, a young fireworks maker in a festival coat and headband, in four poses. Drawn facing left,
// towards the field.
#include <algorithm>
#include <cmath>

#include "scenes/art/GameArt.h"
#include "scenes/art/Paint.h"
#include "scenes/art/Palette.h"

namespace scenes::art {

namespace {

// Every coordinate below is a fixed pixel position in this box, y pointing down, so changing the
// size crops or pads the figure and does not scale it.
constexpr int kWidth = 520, kHeight = 560;

constexpr Color kSkin = Color::Hex(0xffe1c6);
constexpr Color kSkinShade = Color::Hex(0xf2c4a6);
constexpr Color kHair = Color::Hex(0x232647);
constexpr Color kHairLight = Color::Hex(0x3a3f72);
constexpr Color kCoat = Color::Hex(0x2d48a8);
constexpr Color kCoatShade = Color::Hex(0x223784);
constexpr Color kBelt = Color::Hex(0xf3b43a);
constexpr Color kPants = Color::Hex(0x1a1f44);
constexpr Color kCheek = Color::Hex(0xff8a8a, 0.45f);
constexpr Color kGeta = Color::Hex(0x9a6a44);

enum class Pose { Idle, Throw, Empty, Launch };

// Where the parts of a pose stand.
struct Rig {
  // The defaults are the idle pose. Hands and elbows are absolute positions that tilt and bob do
  // not move, so a pose that lowers the body must place its arms to match.
  Vec2 head{300, 210};
  float tilt = 0;                                  // head offset to the left, pixels
  Vec2 frontHand{120, 250}, frontElbow{200, 330};  // the arm towards the field
  Vec2 backHand{395, 420}, backElbow{395, 370};
  float bob = 0;  // whole body lowered by this many pixels
};

// Starts from the idle defaults and overrides what differs; a field a case leaves out keeps its
// idle value, as the head does in every pose.
Rig RigOf(Pose pose) {
  Rig r;
  switch (pose) {
    case Pose::Idle: break;
    case Pose::Throw:
      r.tilt = 14;
      r.frontElbow = {180, 285};
      r.frontHand = {70, 205};
      r.backHand = {420, 380};
      r.backElbow = {405, 350};
      break;
    case Pose::Empty:
      r.bob = 10;
      r.frontElbow = {225, 390};
      r.frontHand = {215, 445};
      r.backElbow = {380, 390};
      r.backHand = {385, 445};
      break;
    case Pose::Launch:
      r.frontElbow = {205, 300};
      r.frontHand = {150, 230};
      r.backHand = {395, 420};
      break;
  }
  return r;
}

Shader Flat(Color c) {
  return [c](Vec2) { return c; };
}

// Light from the upper left across a part.
Shader Shaded(Color light, Color shade, Vec2 from, Vec2 to) {
  // Captures by value, because the returned shader outlives the parameters.
  return [=](Vec2 p) {
    const Vec2 d = to - from;
    // Projects p onto the line from `from` to `to`: 0 at the start, 0.5 halfway, held at 0 and 1
    // beyond the ends. The floor of 1 prevents division by zero when both points coincide, which
    // then gives plain `light`.
    const float t = std::clamp(Dot(p - from, d) / std::max(Dot(d, d), 1.0f), 0.0f, 1.0f);
    return engine::Lerp(light, shade, t);
  };
}

void DrawArm(Pixmap& px, Vec2 shoulder, Vec2 elbow, Vec2 hand) {
  Layer(
      px, [&](Vec2 p) { return Union(Capsule(p, shoulder, elbow, 24), Capsule(p, elbow, hand, 21)); },
      Shaded(kCoat, kCoatShade, shoulder, hand));
  // The cuff is a short band across the forearm, one pixel wider than the sleeve's 21 so that it
  // covers the edge. For the throwing arm, elbow (180, 285) and hand (70, 205), it starts near
  // (101, 227).
  Fill(
      px, [&](Vec2 p) { return Capsule(p, elbow + (hand - elbow) * 0.72f, elbow + (hand - elbow) * 0.8f, 22); },
      palette::kText);
  Layer(
      px, [&](Vec2 p) { return Circle(p, hand, 22); },
      Shaded(kSkin, kSkinShade, hand - Vec2{10, 10}, hand + Vec2{14, 14}));
}

// Bob bends the figure instead of shifting it: shoulders and collar top drop by all of it, the
// crest by 0.7, the belt by half, while hem, feet and shadow stay put. With a bob of 10 the belt
// moves from 410 to 415.
void DrawBody(Pixmap& px, const Rig& r) {
  const float b = r.bob;
  // Shadow on the ground.
  Fill(
      px,
      [&](Vec2 p) {
        return Ellipse(p, {300, 540}, {120, 14});
      },
      Color{0, 0, 0, 0.22f});
  // Legs and sandals.
  for (float x : {262.0f, 338.0f}) {
    Fill(
        px,
        [&](Vec2 p) {
          return Capsule(p, {x, 440 + b}, {x, 505}, 26);
        },
        kPants);
    Fill(
        px,
        [&](Vec2 p) {
          return Box(p, {x - 6, 528}, {36, 9}, 6);
        },
        kGeta);
  }
  // The coat, widening towards the hem, with the collar's white bands.
  const std::vector<Vec2> coat{{235, 300 + b}, {365, 300 + b}, {400, 470}, {200, 470}};
  // Taking 14 from the distance grows the polygon by 14 pixels on all sides and rounds its
  // corners.
  Layer(
      px, [&](Vec2 p) { return Polygon(p, coat) - 14; }, Shaded(kCoat, kCoatShade, {230, 300}, {390, 470}));
  for (float side : {-1.0f, 1.0f}) {
    // Each band starts on its own side and ends past the middle, so the two cross: from x 262 to
    // 318, and from 338 to 282. The second lies on top.
    const Vec2 top{300 + side * 38, 296 + b}, bottom{300 - side * 18, 400};
    Fill(
        px, [&](Vec2 p) { return Capsule(p, top, bottom, 11); }, palette::kText);
  }
  // Hem trim and belt.
  Fill(
      px,
      [&](Vec2 p) {
        return Box(p, {300, 470}, {112, 9}, 8);
      },
      palette::kText);
  Fill(
      px,
      [&](Vec2 p) {
        return Box(p, {300, 410 + b * 0.5f}, {92, 16}, 8);
      },
      kBelt);
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, {345, 410 + b * 0.5f}, 13);
      },
      Color::Hex(0xe08a22));
  // The crest on the back of the coat shows on the side: a small firework flower.
  for (int i = 0; i < 8; ++i) {
    // Steps of an eighth of a turn, giving eight petals around c.
    const float a = i * 0.785398f;
    const Vec2 c{335, 360 + b * 0.7f};
    Fill(
        px,
        [&](Vec2 p) {
          return Capsule(p, c, c + Vec2{std::cos(a), std::sin(a)} * 17, 3.5f);
        },
        palette::kText.WithAlpha(0.8f));
  }
}

// Paints from back to front, so the order of the calls matters: hair, skin, fringe, headband, then
// the features. Everything hangs on h, so tilt and bob carry the whole head along.
void DrawFace(Pixmap& px, const Rig& r, Pose pose) {
  const Vec2 h = r.head + Vec2{-r.tilt, r.bob};
  // Back hair and head.
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, h + Vec2{12, -6}, 112);
      },
      kHair);
  Layer(
      px,
      [&](Vec2 p) {
        return Ellipse(p, h + Vec2{0, 14}, {104, 98});
      },
      Shaded(kSkin, kSkinShade, h + Vec2{-40, -30}, h + Vec2{60, 90}));
  // Fringe: a cap of hair with three soft locks over the forehead.
  Layer(
      px,
      [&](Vec2 p) {
        // The box removes everything in the circle below h.y - 20, leaving the cap. The tips then
        // stand 40 apart, from -72 to 48, at alternating heights, and the smooth union melts them
        // into its lower edge.
        float d = Subtract(Circle(p, h + Vec2{8, -18}, 108), Box(p, h + Vec2{0, 40}, {140, 60}, 0));
        for (int i = 0; i < 4; ++i) {
          const Vec2 tip = h + Vec2{-72.0f + i * 40, -14.0f + (i % 2) * 7};
          d = SmoothUnion(d, Circle(p, tip, 18), 12);
        }
        return d;
      },
      Shaded(kHairLight, kHair, h + Vec2{-60, -100}, h + Vec2{40, 20}));
  // Headband with its knot and tails at the back of the head.
  Layer(
      px,
      [&](Vec2 p) {
        // The box is wider than the head; the circle trims its ends to the curve of the hair.
        return Intersect(Box(p, h + Vec2{0, -40}, {130, 14}, 6), Circle(p, h + Vec2{4, -8}, 112));
      },
      Flat(palette::kRed));
  Fill(
      px,
      [&](Vec2 p) {
        return Circle(p, h + Vec2{104, -38}, 16);
      },
      palette::kRed);
  Fill(
      px,
      [&](Vec2 p) {
        return Union(Capsule(p, h + Vec2{110, -36}, h + Vec2{160, -6}, 9),
                     Capsule(p, h + Vec2{110, -36}, h + Vec2{150, -66}, 8));
      },
      palette::kRed);

  // The eyes are centred 13 pixels left of the head's middle, and the mouths 14, which turns the
  // face towards the field.
  const Vec2 le = h + Vec2{-48, 30}, re = h + Vec2{22, 30};
  switch (pose) {
    case Pose::Idle:
    case Pose::Launch:
      for (Vec2 e : {le, re}) {
        Fill(
            px,
            [&](Vec2 p) {
              return Ellipse(p, e, {11, 16});
            },
            palette::kInk);
        Fill(
            px,
            [&](Vec2 p) {
              return Circle(p, e + Vec2{-3, -6}, 4.5f);
            },
            Color::White());
      }
      if (pose == Pose::Idle) {
        Fill(
            px,
            [&](Vec2 p) {
              return Arc(p, h + Vec2{-14, 52}, 16, 0.5f, 2.6f, 5);
            },
            palette::kInk);
      } else {
        Fill(
            px,
            [&](Vec2 p) {
              // An open mouth: the box cuts the disc flat at h.y + 56, and the tongue drawn next
              // rests at its bottom.
              return Intersect(Circle(p, h + Vec2{-14, 58}, 20), Box(p, h + Vec2{-14, 70}, {30, 14}, 0));
            },
            palette::kInk);
        Fill(
            px,
            [&](Vec2 p) {
              return Ellipse(p, h + Vec2{-14, 74}, {10, 4});
            },
            palette::kRed);
      }
      break;
    case Pose::Throw:
      for (Vec2 e : {le, re})
        Fill(
            px,
            [&](Vec2 p) {
              // With y down, angles between 3.5 and 5.9 lie on the upper half of the circle, so
              // the eyes are closed in upward arches.
              return Arc(p, e + Vec2{0, 8}, 13, 3.5f, 5.9f, 5.5f);
            },
            palette::kInk);
      Fill(
          px,
          [&](Vec2 p) {
            return Intersect(Circle(p, h + Vec2{-14, 56}, 22), Box(p, h + Vec2{-14, 70}, {30, 14}, 0));
          },
          palette::kInk);
      Fill(
          px,
          [&](Vec2 p) {
            return Ellipse(p, h + Vec2{-14, 74}, {11, 4});
          },
          palette::kRed);
      break;
    case Pose::Empty:
      for (Vec2 e : {le, re})
        Fill(
            px,
            [&](Vec2 p) {
              return Capsule(p, e + Vec2{-10, 2}, e + Vec2{10, 4}, 3);
            },
            palette::kInk);
      Fill(
          px,
          [&](Vec2 p) {
            const float wave = std::sin((p.x - h.x) * 0.35f) * 3;
            // Not a true distance but a sum: the height off the wavy line, less a half thickness
            // of 2.6, plus any excess beyond 16 pixels sideways. The excess thins the ends to a
            // point at 18.6 pixels from the mouth's middle.
            return std::abs(p.y - (h.y + 62 + wave)) - 2.6f + std::max(0.0f, std::abs(p.x - (h.x - 14)) - 16);
          },
          palette::kInk);
      // A drop of sweat by the temple.
      Layer(
          px,
          [&](Vec2 p) {
            return SmoothUnion(Circle(p, h + Vec2{-92, -2}, 11), Capsule(p, h + Vec2{-92, -20}, h + Vec2{-92, -6}, 3),
                               8);
          },
          Flat(Color::Hex(0x9fd8ff)));
      break;
  }
  for (Vec2 e : {le, re})
    Fill(
        px,
        [&](Vec2 p) {
          return Ellipse(p, e + Vec2{-4, 32}, {16, 9});
        },
        kCheek);
}

// The torch of the launch: a stick with a lit tip.
void DrawTorch(Pixmap& px, Vec2 hand) {
  const Vec2 tip = hand + Vec2{-60, -70};
  Fill(
      px,
      [&](Vec2 p) {
        // The butt lies opposite the tip on the same line through the hand, so the stick passes
        // through the fist.
        return Capsule(p, hand + Vec2{12, 14}, tip, 6);
      },
      palette::kWood);
  Layer(
      px, [&](Vec2 p) { return Circle(p, tip, 34); },
      [&](Vec2 p) {
        const float t = std::clamp(Length(p - tip) / 34, 0.0f, 1.0f);
        // The glow fades with the square: full at the tip, a quarter at 17 pixels, nothing at 34.
        return palette::kSpark.WithAlpha((1 - t) * (1 - t));
      });
  Fill(
      px, [&](Vec2 p) { return Circle(p, tip, 8); }, palette::kFlash);
}

// The back arm goes first so the coat covers its shoulder, and the front arm after the face so it
// passes over both body and head.
void DrawPose(Pixmap& px, Pose pose) {
  const Rig r = RigOf(pose);
  const Vec2 backShoulder{355, 318 + r.bob}, frontShoulder{250, 318 + r.bob};
  DrawArm(px, backShoulder, r.backElbow, r.backHand);
  DrawBody(px, r);
  DrawFace(px, r, pose);
  DrawArm(px, frontShoulder, r.frontElbow, r.frontHand);
  if (pose == Pose::Throw) {
    // Swish lines behind the throwing hand.
    for (int i = 0; i < 3; ++i) {
      // The arcs circle the elbow just beyond the hand's centre, which is 136 pixels out at about
      // 3.77 radians. Each spans 0.35 but starts only 0.22 after the last, so they overlap into
      // one sweep from 3.6 to 4.39.
      const float a = 3.6f + i * 0.22f;
      Fill(
          px, [&](Vec2 p) { return Arc(p, r.frontElbow, 150, a, a + 0.35f, 5); }, palette::kText.WithAlpha(0.7f));
    }
  }
  if (pose == Pose::Launch) DrawTorch(px, r.frontHand);
}

// The four poses share their drawing code, and so their cache version.
engine::art::ArtSpec PoseArt(Pose pose) {
  return {.width = kWidth, .height = kHeight, .draw = [pose](Pixmap& px) { DrawPose(px, pose); }, .cacheVersion = 1};
}

}  // namespace

// Does not check for earlier registration itself; AddGameArt does that before calling it.
void AddCharacterArt(engine::art::ArtLibrary& art) {
  art.Register(kCharaIdle, PoseArt(Pose::Idle));
  art.Register(kCharaThrow, PoseArt(Pose::Throw));
  art.Register(kCharaEmpty, PoseArt(Pose::Empty));
  art.Register(kCharaLaunch, PoseArt(Pose::Launch));
}

}  // namespace scenes::art
