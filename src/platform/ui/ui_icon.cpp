/*
 * Draws the UI's icons from simple shapes instead of images, and converts between icons and their
 * names. DrawUiIcon fits a square into the given box, wraps the mesh in a Pen and hands it to one
 * drawing function per icon. Those functions use coordinates from 0 to 1 with y up, which the Pen
 * turns into mesh positions, lengths and tinted colours. Shapes are added from back to front, so
 * the order of calls within an icon decides what covers what.
 */
#include "platform/ui/ui_icon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/ui_mesh.h"
#include "platform/ui/ui_style.h"

namespace zeno {
namespace {

constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

struct NamedIcon {
  std::string_view name;
  UiIcon icon;
};
// Names are stored as UiIconFromName reduces its input: lower case, without separators. An icon
// left out of this table cannot be found by name and has an empty name.
constexpr std::array<NamedIcon, 23> ICON_NAMES{{{"coin", UiIcon::Coin},
                                                {"gem", UiIcon::Gem},
                                                {"key", UiIcon::Key},
                                                {"star", UiIcon::Star},
                                                {"lock", UiIcon::Lock},
                                                {"arrowleft", UiIcon::ArrowLeft},
                                                {"arrowright", UiIcon::ArrowRight},
                                                {"arrowup", UiIcon::ArrowUp},
                                                {"arrowdown", UiIcon::ArrowDown},
                                                {"advert", UiIcon::Advert},
                                                {"cog", UiIcon::Cog},
                                                {"finger", UiIcon::Finger},
                                                {"check", UiIcon::Check},
                                                {"cross", UiIcon::Cross},
                                                {"play", UiIcon::Play},
                                                {"flag", UiIcon::Flag},
                                                {"trophy", UiIcon::Trophy},
                                                {"speaker", UiIcon::Speaker},
                                                {"music", UiIcon::Music},
                                                {"vibrate", UiIcon::Vibrate},
                                                {"gauge", UiIcon::Gauge},
                                                {"shield", UiIcon::Shield},
                                                {"letters", UiIcon::Letters}}};

// Draws in a unit square (0..1 both ways) mapped onto the icon's box.
class Pen {
 public:
  // Keeps a reference to the mesh, so a Pen must not outlive it. `min` is the bottom-left corner
  // of the square.
  Pen(UiMesh& mesh, glm::vec2 min, float size, const Color& tint)
      : mesh_(mesh), min_(min), size_(size), tint_(tint) {}

  // With min (100, 200) and size 64, P(0.5, 0.25) is (132, 216). Lengths go through S, which
  // scales without adding the corner.
  glm::vec2 P(float x, float y) const { return min_ + glm::vec2(x, y) * size_; }
  float S(float v) const { return v * size_; }
  Color C(const Color& c) const { return c * tint_; }

  void Circle(float x, float y, float r, const Color& c) { mesh_.Circle(P(x, y), S(r), C(c)); }
  void Ellipse(float x, float y, float rx, float ry, const Color& c) {
    mesh_.Ellipse(P(x, y), {S(rx), S(ry)}, C(c));
  }
  void Rect(float x0, float y0, float x1, float y1, const Color& c) {
    mesh_.Rect(P(x0, y0), P(x1, y1), C(c));
  }
  void Round(float x0, float y0, float x1, float y1, float r, const Color& c) {
    mesh_.RoundedRect(P(x0, y0), P(x1, y1), S(r), C(c));
  }
  // Angles are in degrees and are not scaled; `sweep` is an extent, not an end angle, so 180, 180
  // is the lower half of a ring.
  void Arc(float x, float y, float r0, float r1, float from, float sweep, const Color& c) {
    mesh_.Arc(P(x, y), S(r0), S(r1), from, sweep, C(c));
  }
  // The discs round off the ends, so strokes sharing an end point join without a notch. They also
  // make the stroke longer by w / 2 at both ends.
  void Line(float x0, float y0, float x1, float y1, float w, const Color& c) {
    mesh_.Line(P(x0, y0), P(x1, y1), S(w), C(c));
    mesh_.Circle(P(x0, y0), S(w * 0.5f), C(c));
    mesh_.Circle(P(x1, y1), S(w * 0.5f), C(c));
  }
  void Poly(std::initializer_list<glm::vec2> unit, const Color& c) {
    std::vector<glm::vec2> pts;
    for (glm::vec2 u : unit)
      pts.push_back(P(u.x, u.y));
    mesh_.Polygon(pts, C(c));
  }
  // Five kites from the centre, each convex although the whole star is not. The first points
  // straight up at 90 degrees; its corner at 126 is also the next one's (162 - 36), so they meet
  // without gaps.
  void Star(float x, float y, float outer, float inner, const Color& c) {
    for (int i = 0; i < 5; ++i) {
      const float a = 90.0f + 72.0f * i;
      const glm::vec2 centre = P(x, y);
      const glm::vec2 pts[4] = {centre, centre + Dir(a - 36) * S(inner), centre + Dir(a) * S(outer),
                                centre + Dir(a + 36) * S(inner)};
      mesh_.Polygon(pts, C(c));
    }
  }

 private:
  static glm::vec2 Dir(float degrees) { return {std::cos(degrees * DEG), std::sin(degrees * DEG)}; }
  UiMesh& mesh_;
  glm::vec2 min_;
  float size_;
  Color tint_;
};

void DrawCoin(Pen& p) {
  // The two large discs are 0.08 apart in height and together span 0 to 1, so the lower one shows
  // only as a rim along the bottom.
  p.Circle(0.5f, 0.46f, 0.46f, UiStyle::COIN_DARK);
  p.Circle(0.5f, 0.54f, 0.46f, UiStyle::COIN);
  p.Circle(0.5f, 0.54f, 0.34f, UiStyle::COIN_DARK);
  // Smaller and 0.01 higher than the disc beneath, which leaves a ring 0.04 thick at the bottom
  // and 0.02 at the top.
  p.Circle(0.5f, 0.55f, 0.31f, UiStyle::COIN);
  p.Round(0.44f, 0.36f, 0.56f, 0.74f, 0.06f, UiStyle::COIN_DARK);
  p.Arc(0.5f, 0.54f, 0.38f, 0.43f, 100, 60, UiStyle::COIN_LIGHT);
}

void DrawGem(Pen& p) {
  const Color top = UiStyle::GEM_LIGHT;
  const Color mid = UiStyle::GEM;
  const Color low = UiStyle::GEM_DARK;
  // Upper and lower facets share the line y = 0.62, so they meet without a gap. The narrow middle
  // facets go over the wide ones and must come after them.
  p.Poly({{0.05f, 0.62f}, {0.5f, 0.06f}, {0.95f, 0.62f}}, low);
  p.Poly({{0.3f, 0.62f}, {0.5f, 0.06f}, {0.7f, 0.62f}}, mid);
  p.Poly({{0.05f, 0.62f}, {0.25f, 0.88f}, {0.75f, 0.88f}, {0.95f, 0.62f}}, mid);
  p.Poly({{0.3f, 0.62f}, {0.38f, 0.88f}, {0.62f, 0.88f}, {0.7f, 0.62f}}, top);
}

void DrawKey(Pen& p, const Color& c) {
  const Color dark = c * Color(0.75f, 0.6f, 0.4f, 1);
  p.Arc(0.3f, 0.66f, 0.12f, 0.24f, 0, 360, dark);
  p.Arc(0.31f, 0.68f, 0.11f, 0.21f, 0, 360, c);
  p.Line(0.44f, 0.54f, 0.84f, 0.14f, 0.12f, c);
  // The two teeth start within the slanting shaft and stick out on its upper right side, so no
  // seam shows.
  p.Poly({{0.62f, 0.28f}, {0.7f, 0.2f}, {0.8f, 0.3f}, {0.72f, 0.38f}}, c);
  p.Poly({{0.74f, 0.16f}, {0.8f, 0.1f}, {0.9f, 0.2f}, {0.84f, 0.26f}}, c);
}

void DrawStar(Pen& p) {
  p.Star(0.5f, 0.46f, 0.5f, 0.22f, UiStyle::COIN_DARK);
  p.Star(0.5f, 0.5f, 0.48f, 0.21f, UiStyle::COIN);
}

void DrawLock(Pen& p) {
  const Color metal = Color::FromBytes(200, 205, 220);
  p.Arc(0.5f, 0.6f, 0.17f, 0.26f, 0, 180, metal);
  // The legs continue the half ring: 0.5 - 0.26 = 0.24 and 0.5 - 0.17 = 0.33, mirrored on the
  // right. They reach down to 0.48, behind the body, whose top is at 0.54 and which is drawn
  // later.
  p.Rect(0.24f, 0.48f, 0.33f, 0.6f, metal);
  p.Rect(0.67f, 0.48f, 0.76f, 0.6f, metal);
  p.Round(0.14f, 0.04f, 0.86f, 0.54f, 0.1f, UiStyle::COIN_DARK);
  p.Round(0.14f, 0.08f, 0.86f, 0.54f, 0.1f, UiStyle::COIN);
  p.Circle(0.5f, 0.34f, 0.07f, UiStyle::INK_DARK);
  p.Rect(0.47f, 0.16f, 0.53f, 0.32f, UiStyle::INK_DARK);
}

void DrawArrow(Pen& p, float degrees, const Color& c) {
  // Drawn pointing right, then turned about the centre.
  auto turn = [degrees](float x, float y) {
    // Turns anticlockwise about (0.5, 0.5). At 90 degrees the tip (0.92, 0.5) lands on (0.5,
    // 0.92), pointing up.
    const float s = std::sin(degrees * DEG);
    const float co = std::cos(degrees * DEG);
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    return glm::vec2(0.5f + dx * co - dy * s, 0.5f + dx * s + dy * co);
  };
  const glm::vec2 a = turn(0.1f, 0.5f);
  // The shaft ends inside the head, which starts at 0.45, so its round end does not show.
  const glm::vec2 b = turn(0.62f, 0.5f);
  p.Line(a.x, a.y, b.x, b.y, 0.16f, c);
  p.Poly({turn(0.45f, 0.14f), turn(0.92f, 0.5f), turn(0.45f, 0.86f)}, c);
}

void DrawAdvert(Pen& p) {
  p.Round(0.04f, 0.12f, 0.96f, 0.88f, 0.16f, UiStyle::SECONDARY_EDGE);
  p.Round(0.04f, 0.18f, 0.96f, 0.88f, 0.16f, UiStyle::SECONDARY);
  p.Poly({{0.38f, 0.3f}, {0.72f, 0.53f}, {0.38f, 0.76f}}, UiStyle::INK);
}

void DrawCog(Pen& p, const Color& c) {
  for (int i = 0; i < 8; ++i) {
    const float a = 45.0f * i * DEG;
    const glm::vec2 d(std::cos(a), std::sin(a));
    const glm::vec2 n(-d.y, d.x);
    const glm::vec2 o(0.5f, 0.5f);
    // A tooth runs from radius 0.3 to 0.48 and narrows from 0.18 to 0.14 wide. Its inner end lies
    // within the ring drawn below (0.13 to 0.34), so the two join and the hole stays open.
    const glm::vec2 q[4] = {o + d * 0.3f - n * 0.09f, o + d * 0.48f - n * 0.07f, o + d * 0.48f + n * 0.07f,
                            o + d * 0.3f + n * 0.09f};
    p.Poly({q[0], q[1], q[2], q[3]}, c);
  }
  p.Arc(0.5f, 0.5f, 0.13f, 0.34f, 0, 360, c);
}

void DrawFinger(Pen& p) {
  const Color skin = Color::FromBytes(255, 255, 255);
  const Color edge = UiStyle::INK_DARK;
  p.Round(0.33f, 0.02f, 0.83f, 0.5f, 0.16f, edge);
  p.Round(0.37f, 0.06f, 0.79f, 0.46f, 0.13f, skin);
  p.Round(0.3f, 0.3f, 0.5f, 0.98f, 0.1f, edge);
  p.Round(0.34f, 0.34f, 0.46f, 0.94f, 0.06f, skin);
  // Drawn last to paint over the edge colour where the finger meets the hand, which joins the two
  // into one shape.
  p.Rect(0.37f, 0.3f, 0.76f, 0.46f, skin);
}

void DrawCheck(Pen& p, const Color& c) {
  // Both strokes use the point (0.4, 0.24), where their round ends form the corner.
  p.Line(0.14f, 0.52f, 0.4f, 0.24f, 0.16f, c);
  p.Line(0.4f, 0.24f, 0.86f, 0.78f, 0.16f, c);
}

void DrawCross(Pen& p, const Color& c) {
  p.Line(0.2f, 0.2f, 0.8f, 0.8f, 0.16f, c);
  p.Line(0.2f, 0.8f, 0.8f, 0.2f, 0.16f, c);
}

void DrawFlag(Pen& p) {
  p.Rect(0.14f, 0.02f, 0.22f, 0.98f, UiStyle::INK);
  constexpr int CELLS_X = 4;
  constexpr int CELLS_Y = 3;
  for (int y = 0; y < CELLS_Y; ++y)
    for (int x = 0; x < CELLS_X; ++x) {
      // The cells start at the pole's right edge, 0.22, and end at 0.22 + 4 * 0.18 = 0.94. The top
      // row ends at 0.44 + 3 * 0.18 = 0.98, level with the pole.
      const float x0 = 0.22f + 0.18f * x;
      const float y0 = 0.44f + 0.18f * y;
      p.Rect(x0, y0, x0 + 0.18f, y0 + 0.18f, (x + y) % 2 ? UiStyle::INK_DARK : UiStyle::INK);
    }
}

void DrawTrophy(Pen& p) {
  p.Round(0.26f, 0.04f, 0.74f, 0.16f, 0.04f, UiStyle::COIN_DARK);
  p.Rect(0.44f, 0.14f, 0.56f, 0.4f, UiStyle::COIN_DARK);
  p.Arc(0.5f, 0.62f, 0.2f, 0.32f, 180, 180, UiStyle::COIN);
  p.Rect(0.18f, 0.62f, 0.82f, 0.96f, UiStyle::COIN);
  // Fills the hole in the half ring above. The triangle's slanted sides pass 0.226 from the ring's
  // centre, outside its inner radius of 0.2, so the bowl is solid.
  p.Poly({{0.18f, 0.62f}, {0.5f, 0.3f}, {0.82f, 0.62f}}, UiStyle::COIN);
  // The handles are half rings opening towards the cup: 90 to 270 degrees on the left, -90 to 90
  // on the right.
  p.Arc(0.16f, 0.72f, 0.07f, 0.12f, 90, 180, UiStyle::COIN_DARK);
  p.Arc(0.84f, 0.72f, 0.07f, 0.12f, -90, 180, UiStyle::COIN_DARK);
  p.Star(0.5f, 0.7f, 0.16f, 0.07f, UiStyle::COIN_LIGHT);
}

void DrawSpeaker(Pen& p, const Color& c) {
  p.Rect(0.08f, 0.36f, 0.3f, 0.64f, c);
  p.Poly({{0.26f, 0.36f}, {0.54f, 0.14f}, {0.54f, 0.86f}, {0.26f, 0.64f}}, c);
  // Starting at -50 and sweeping 100 degrees centres both waves on the horizontal.
  p.Arc(0.56f, 0.5f, 0.14f, 0.22f, -50, 100, c);
  p.Arc(0.56f, 0.5f, 0.3f, 0.38f, -50, 100, c);
}

void DrawMusic(Pen& p, const Color& c) {
  p.Ellipse(0.28f, 0.22f, 0.15f, 0.12f, c);
  p.Ellipse(0.72f, 0.3f, 0.15f, 0.12f, c);
  p.Rect(0.37f, 0.22f, 0.45f, 0.86f, c);
  p.Rect(0.81f, 0.3f, 0.89f, 0.94f, c);
  // The beam rises by 0.08 from left to right, as much as the right note stands above the left,
  // and covers the tops of both stems.
  p.Poly({{0.37f, 0.74f}, {0.89f, 0.82f}, {0.89f, 0.96f}, {0.37f, 0.88f}}, c);
}

void DrawVibrate(Pen& p, const Color& c) {
  p.Round(0.32f, 0.08f, 0.68f, 0.92f, 0.08f, c);
  // Alpha follows `c`, so the inner panel fades along with the body around it.
  p.Round(0.37f, 0.18f, 0.63f, 0.8f, 0.03f, UiStyle::INK_DARK.WithAlpha(c.a * 0.6f));
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors the zigzag: x is 0.19 on the left and 0.81 on the right, and `side` bends both
    // outwards, to 0.14 and 0.86.
    const float x = 0.5f + side * 0.31f;
    p.Line(x, 0.3f, x + side * 0.05f, 0.4f, 0.05f, c);
    p.Line(x + side * 0.05f, 0.4f, x, 0.5f, 0.05f, c);
    p.Line(x, 0.5f, x + side * 0.05f, 0.6f, 0.05f, c);
    p.Line(x + side * 0.05f, 0.6f, x, 0.7f, 0.05f, c);
  }
}

void DrawGauge(Pen& p, const Color& c) {
  p.Arc(0.5f, 0.38f, 0.34f, 0.44f, -20, 220, c);
  for (int i = 0; i <= 4; ++i) {
    // Marks at -10, 40, 90, 140 and 190 degrees, symmetrical about the vertical like the arc,
    // which runs from -20 to 200.
    const float a = (-10.0f + 50.0f * i) * DEG;
    p.Line(0.5f + std::cos(a) * 0.22f, 0.38f + std::sin(a) * 0.22f, 0.5f + std::cos(a) * 0.28f,
           0.38f + std::sin(a) * 0.28f, 0.05f, c);
  }
  // The needle points to 45 degrees, as it moves 0.22 both ways from the hub. The disc drawn after
  // it covers its foot.
  p.Line(0.5f, 0.38f, 0.72f, 0.6f, 0.08f, c);
  p.Circle(0.5f, 0.38f, 0.08f, c);
}

void DrawShield(Pen& p, const Color& c) {
  p.Poly({{0.5f, 0.04f}, {0.86f, 0.3f}, {0.84f, 0.76f}, {0.5f, 0.92f}, {0.16f, 0.76f}, {0.14f, 0.3f}}, c);
  // Both strokes of the tick take their alpha from `c`, so the mark fades with the shield.
  p.Line(0.34f, 0.5f, 0.46f, 0.38f, 0.08f, UiStyle::INK_DARK.WithAlpha(c.a * 0.7f));
  p.Line(0.46f, 0.38f, 0.68f, 0.64f, 0.08f, UiStyle::INK_DARK.WithAlpha(c.a * 0.7f));
}

// A tile with a bold "A" on it and a second one behind: the letter challenge.
void DrawLetters(Pen& p, const Color& c) {
  // The tile behind has to come first, so that the front one covers their overlap.
  p.Round(0.4f, 0.34f, 0.96f, 0.9f, 0.08f, c.WithAlpha(c.a * 0.55f));
  p.Round(0.04f, 0.1f, 0.62f, 0.68f, 0.08f, c);
  const Color ink = UiStyle::INK_DARK;
  p.Line(0.14f, 0.2f, 0.33f, 0.6f, 0.08f, ink);
  p.Line(0.33f, 0.6f, 0.52f, 0.2f, 0.08f, ink);
  // At this height the legs pass through about x = 0.21 and 0.45, so the bar's ends lie within
  // their strokes.
  p.Line(0.22f, 0.34f, 0.44f, 0.34f, 0.07f, ink);
}

}  // namespace

// Ignores case, spaces, '_' and '-': "Arrow_Left" becomes "arrowleft" and finds ArrowLeft. An
// unknown or empty name gives None. The cast to unsigned char is needed because tolower is
// undefined for negative values, which a plain char can hold.
UiIcon UiIconFromName(std::string_view name) {
  std::string lower;
  for (char c : name)
    if (c != '_' && c != '-' && c != ' ')
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const NamedIcon& n : ICON_NAMES)
    if (n.name == lower) return n.icon;
  return UiIcon::None;
}

// Gives the reduced form, such as "arrowleft", which UiIconFromName maps back to the same icon.
// The view refers to a string literal, so it stays valid. None gives an empty view.
std::string_view UiIconName(UiIcon icon) {
  for (const NamedIcon& n : ICON_NAMES)
    if (n.icon == icon) return n.name;
  return {};
}

void DrawUiIcon(UiMesh& mesh, UiIcon icon, glm::vec2 min, glm::vec2 max, const Color& tint) {
  // The shorter side decides, so icons are never stretched. A 200 × 100 box at the origin gives
  // size 100 and corner (50, 0); an empty or inverted box draws nothing.
  const float size = std::min(max.x - min.x, max.y - min.y);
  if (size <= 0 || icon == UiIcon::None) return;
  const glm::vec2 corner = (min + max) * 0.5f - glm::vec2(size * 0.5f);
  Pen p(mesh, corner, size, tint);
  // Passed to the icons that take their main colour from the caller; `tint` then multiplies it.
  // The others, such as the coin, pick their own colours, which are tinted the same way.
  const Color white = UiStyle::INK;
  // There is no default case, so a compiler that warns about unhandled enumerators points out an
  // icon added without a drawing.
  switch (icon) {
    case UiIcon::None:
      return;
    case UiIcon::Coin:
      return DrawCoin(p);
    case UiIcon::Gem:
      return DrawGem(p);
    case UiIcon::Key:
      return DrawKey(p, UiStyle::KEY);
    case UiIcon::Star:
      return DrawStar(p);
    case UiIcon::Lock:
      return DrawLock(p);
    case UiIcon::ArrowLeft:
      return DrawArrow(p, 180, white);
    case UiIcon::ArrowRight:
      return DrawArrow(p, 0, white);
    case UiIcon::ArrowUp:
      return DrawArrow(p, 90, white);
    case UiIcon::ArrowDown:
      return DrawArrow(p, -90, white);
    case UiIcon::Advert:
      return DrawAdvert(p);
    case UiIcon::Cog:
      return DrawCog(p, white);
    case UiIcon::Finger:
      return DrawFinger(p);
    case UiIcon::Check:
      return DrawCheck(p, white);
    case UiIcon::Cross:
      return DrawCross(p, white);
    case UiIcon::Play:
      p.Poly({{0.22f, 0.1f}, {0.88f, 0.5f}, {0.22f, 0.9f}}, white);
      return;
    case UiIcon::Flag:
      return DrawFlag(p);
    case UiIcon::Trophy:
      return DrawTrophy(p);
    case UiIcon::Speaker:
      return DrawSpeaker(p, white);
    case UiIcon::Music:
      return DrawMusic(p, white);
    case UiIcon::Vibrate:
      return DrawVibrate(p, white);
    case UiIcon::Gauge:
      return DrawGauge(p, white);
    case UiIcon::Shield:
      return DrawShield(p, white);
    case UiIcon::Letters:
      return DrawLetters(p, white);
  }
}

}  // namespace zeno
