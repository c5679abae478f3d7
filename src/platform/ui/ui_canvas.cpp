/*
 * Lays out a tree of rectangles, draws it and passes the pointer to its widgets. Lay walks the
 * tree from the root, handing tint, interactability and clip down in a Walk; it records pointer
 * targets in hits_ and, given a mesh, draws on the way. TopHit reads hits_ backwards, so what was
 * visited last wins. Hit tests, Press and HandlePointer all rest on it and see the tree as of the
 * last walk. OnFrame handles the pointer and OnLateFrame draws. Canvas units are screen pixels
 * divided by scale().
 */
#include "platform/ui/ui_canvas.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/frame_drawing.h"
#include "platform/render/renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"

namespace zeno {
namespace {

// `box` holds its low corner in x, y and its high corner in z, w; the edges count as inside.
bool Inside(glm::vec2 p, const glm::vec4& box) {
  return p.x >= box.x && p.y >= box.y && p.x <= box.z && p.y <= box.w;
}

// Searches depth first: a child, then all below it, then the next child. A hidden object hides its
// whole branch, and `object` itself is not compared.
GameObject* FindShownBelow(GameObject& object, std::string_view name) {
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    if (c.name() == name) return &c;
    if (GameObject* found = FindShownBelow(c, name)) return found;
  }
  return nullptr;
}

// Fills all names in one walk, in the same order as FindShownBelow, so each slot gets the object
// that search would give. `found` must already be as long as `names`, with null where nothing is
// found yet.
void FindEachShownBelow(GameObject& object, const std::vector<std::string_view>& names,
                        std::vector<GameObject*>& found) {
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    for (std::size_t i = 0; i < names.size(); ++i)
      if (found[i] == nullptr && c.name() == names[i]) found[i] = &c;
    FindEachShownBelow(c, names, found);
  }
}

}  // namespace

void UiCanvas::OnCreated() {
  if (!gameObject().GetComponent<UiRect>()) gameObject().AddComponent<UiRect>();
}

glm::ivec2 UiCanvas::screenSize() const {
  if (const Renderer* r = engine().Get<Renderer>()) return {r->screenWidth(), r->screenHeight()};
  if (const Input* in = engine().Get<Input>()) return {in->screenWidth(), in->screenHeight()};
  return {Input::DEFAULT_WIDTH, Input::DEFAULT_HEIGHT};
}

float UiCanvas::scale() const {
  const glm::ivec2 px = screenSize();
  // The smaller ratio lets the whole reference area fit. A screen 2 times the reference width and
  // 1.5 times its height gets 1.5, leaving a canvas 1.33 times the reference width at just its
  // height.
  const float s =
      std::min(static_cast<float>(px.x) / REFERENCE_WIDTH, static_cast<float>(px.y) / REFERENCE_HEIGHT);
  // An empty screen would give 0, and size() divides by this.
  return s > 0 ? s : 1.0f;
}

glm::vec2 UiCanvas::size() const {
  return glm::vec2(screenSize()) / scale();
}

UiRect& UiCanvas::root() {
  UiRect* r = gameObject().GetComponent<UiRect>();
  if (!r) r = &gameObject().AddComponent<UiRect>();
  return *r;
}

// `canvas` is written even when the point is behind the camera, so check the result before using
// it.
bool UiCanvas::WorldToCanvas(const Camera& camera, const glm::vec3& world, glm::vec2& canvas) const {
  const glm::vec3 v = camera.WorldToViewportPoint(world);
  canvas = glm::vec2(v.x, v.y) * size();
  return v.z > 0;
}

void UiCanvas::UpdateLayout() {
  Lay(nullptr);
}

void UiCanvas::Lay(UiMesh* mesh) {
  hits_.clear();
  pixelScale_ = scale();
  UiRect& r = root();
  const glm::vec2 canvasSize = size();
  // Places the root so that it fills the canvas: with a pivot of 0.5, 0.5 on a canvas of 1600 ×
  // 900 its origin lies at 800, 450.
  r.SetLayout(UiMatrix::Translate(canvasSize * r.pivot), canvasSize);
  Walk walk{Color(1, 1, 1, 1), true, true, false, glm::vec4(0), nullptr};
  // The root does not go through Visit, so its group has to be applied here.
  if (const auto* group = r.parts().group) {
    walk.tint.a *= group->alpha;
    walk.interactable = group->interactable;
    walk.blocks = group->blocksRaycasts;
  }
  VisitChildren(r, walk, mesh);
}

void UiCanvas::VisitChildren(UiRect& rect, const Walk& walk, UiMesh* mesh) {
  const UiRect::Parts& parts = rect.parts();
  // Arranging comes first because the children's layout below reads what it sets.
  if (parts.layoutGroup) parts.layoutGroup->Arrange(rect);
  for (Transform* child : rect.gameObject().transform().children()) {
    GameObject& c = child->gameObject();
    if (!c.activeSelf()) continue;
    // A child without a rectangle ends the walk of its branch, even if objects further down have
    // one.
    if (UiRect* cr = c.GetComponent<UiRect>()) {
      cr->Layout(rect.toCanvas(), rect.localMin(), rect.size());
      Visit(*cr, walk, mesh);
    }
  }
}

void UiCanvas::Visit(UiRect& rect, const Walk& parent, UiMesh* mesh) {
  const UiRect::Parts& parts = rect.parts();
  Walk walk = parent;
  walk.tint = walk.tint * rect.animTint;
  walk.tint.a *= rect.animAlpha;
  // Groups add up on the way down: alphas multiply, and one group that is off switches off
  // everything below it.
  if (parts.group) {
    walk.tint.a *= parts.group->alpha;
    walk.interactable = walk.interactable && parts.group->interactable;
    walk.blocks = walk.blocks && parts.group->blocksRaycasts;
  }
  // The innermost enabled selectable owns the graphics from here down. A disabled one is passed
  // over, so they stay with the one above it.
  if (UiSelectable* s = parts.selectable; s && s->enabled()) {
    walk.selectable = s;
    walk.tint = walk.tint * s->LookTint();
    // Must come before the transform is set and the children are laid out, so that the graphics
    // and everything below scale together.
    if (const float look = s->LookScale(); look != 1.0f) rect.ScaleLayout(look);
  }
  // Only drawing depends on this: a faded widget is still laid out and still catches the pointer
  // while its groups block.
  const bool visible = walk.tint.a > 0.002f;
  if (mesh && visible) mesh->SetTransform(UiMatrix::Scale(glm::vec2(pixelScale_)) * rect.toCanvas());
  for (UiGraphic* g : parts.graphics) {
    if (!g->enabled()) continue;
    if (mesh && visible) Draw(*g, *mesh, rect, walk.tint);
    if (g->raycastTarget && walk.blocks) {
      const bool interactable = walk.interactable && walk.selectable && walk.selectable->interactable;
      // Graphics outside any selectable are recorded too, so a plain panel covers the widgets
      // behind it. The clip stored is the one from above; this rectangle's own clip is for its
      // children.
      hits_.push_back({&rect, walk.selectable, interactable, walk.clipped, walk.clip});
    }
  }
  if (rect.clipChildren) {
    glm::vec2 lo, hi;
    rect.CanvasBounds(lo, hi);
    // The box is upright even if the rectangle is turned. It is cut to the clip from above: 0 to
    // 100 and 50 to 150 leave 50 to 100.
    glm::vec4 box(lo, hi);
    if (walk.clipped)
      box = glm::vec4(glm::max(glm::vec2(box), glm::vec2(walk.clip)),
                      glm::min(glm::vec2(box.z, box.w), glm::vec2(walk.clip.z, walk.clip.w)));
    walk.clipped = true;
    walk.clip = box;
  }
  if (mesh && walk.clipped != parent.clipped) {
    // Children draw inside the clip; the parent's clip returns after them.
    auto pixels = [this](const glm::vec4& b) {
      const glm::vec4 p = b * pixelScale_;
      return glm::ivec4(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z - p.x + 1.0f),
                        static_cast<int>(p.w - p.y + 1.0f));
    };
    mesh->list().SetClip(pixels(walk.clip));
    VisitChildren(rect, walk, mesh);
    if (parent.clipped)
      mesh->list().SetClip(pixels(parent.clip));
    else
      mesh->list().SetClip(std::nullopt);
    return;
  }
  VisitChildren(rect, walk, mesh);
}

// Reuses the triangles of the last frame while the look is the same, and otherwise lets the
// graphic build them and copies what it added to the list.
void UiCanvas::Draw(UiGraphic& g, UiMesh& mesh, UiRect& rect, const Color& tint) {
  UiGraphic::MeshCache& cache = g.meshCache_;
  key_.Clear();
  // A graphic that gives no key is built anew every time, and its old mesh must not be used again.
  if (!keepMeshes || !g.LookKey(rect, key_)) {
    cache.valid = false;
    g.Populate(mesh, rect, tint);
    return;
  }
  const UiMatrix& m = mesh.transform();
  // The origin is left out of the key, so a widget that only moved keeps its mesh: built at 100,
  // 50 and now at 130, 50, it is added with a shift of 30, 0.
  key_.Add(m.x).Add(m.y).Add(rect.localMin()).Add(rect.localMax()).Add(tint);
  ScreenDrawList& list = mesh.list();
  if (cache.valid && cache.key == key_) {
    list.AddMesh(cache.vertices, cache.indices, cache.pieces, m.origin - cache.origin);
    return;
  }
  // The list is shared with everything drawn before, so these marks tell which part Populate
  // appends.
  const size_t firstVertex = list.vertices().size();
  const size_t firstIndex = list.indices().size();
  const size_t firstBatch = list.batches().size();
  g.Populate(mesh, rect, tint);
  cache.valid = true;
  cache.key = key_;
  cache.origin = m.origin;
  cache.vertices.assign(list.vertices().begin() + static_cast<std::ptrdiff_t>(firstVertex),
                        list.vertices().end());
  cache.indices.clear();
  // Indices are stored counted from the mesh's own first vertex: with 400 vertices before it,
  // index 402 becomes 2.
  const auto base = static_cast<std::uint32_t>(firstVertex);
  for (size_t i = firstIndex; i < list.indices().size(); ++i)
    cache.indices.push_back(list.indices()[i] - base);
  // The runs of textures the new triangles fell into: the batch that was open before them may have
  // taken the first.
  cache.pieces.clear();
  const auto& batches = list.batches();
  for (size_t b = firstBatch > 0 ? firstBatch - 1 : 0; b < batches.size(); ++b) {
    const ScreenDrawList::Batch& batch = batches[b];
    // Takes only the new part of a batch: one starting at index 60 with 54 indices ends at 114, so
    // if the new ones start at 96, 18 are counted.
    const size_t from = std::max(firstIndex, static_cast<size_t>(batch.firstIndex));
    const size_t to = static_cast<size_t>(batch.firstIndex + batch.indexCount);
    // A piece keeps just a texture and a count, which cannot bring back a view, so such a mesh is
    // built again next time.
    if (batch.view) cache.valid = false;
    if (to > from) cache.pieces.push_back({batch.texture, static_cast<int>(to - from)});
  }
}

const UiCanvas::Hit* UiCanvas::TopHit(glm::vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (it->clipped && !Inside(p, it->clip)) continue;
    // The point is taken into the rectangle's own space, so turned and scaled rectangles are
    // tested by their true shape.
    const glm::vec2 local = it->rect->CanvasToLocal(p);
    const glm::vec2 lo = it->rect->localMin();
    const glm::vec2 hi = it->rect->localMax();
    if (local.x >= lo.x && local.y >= lo.y && local.x <= hi.x && local.y <= hi.y) return &*it;
  }
  return nullptr;
}

UiRect* UiCanvas::HitTest(glm::vec2 canvasPoint) const {
  const Hit* hit = TopHit(canvasPoint);
  return hit ? hit->rect : nullptr;
}

// Null can mean nothing was hit or that a graphic without a selectable is on top; `interactable`
// is false in both cases.
UiSelectable* UiCanvas::SelectableAt(glm::vec2 canvasPoint, bool* interactable) const {
  const Hit* hit = TopHit(canvasPoint);
  if (interactable) *interactable = hit && hit->interactable;
  return hit ? hit->selectable : nullptr;
}

GameObject* UiCanvas::FindShown(std::string_view name) const {
  if (!gameObject().activeInHierarchy()) return nullptr;
  // "Cell/BuyButton": the first shown "BuyButton" below the first shown "Cell".
  GameObject* found = &gameObject();
  while (found) {
    const size_t slash = name.find('/');
    // There is no second try: if the first shown "Cell" has no "BuyButton", the result is null
    // even when a later "Cell" has one.
    found = FindShownBelow(*found, name.substr(0, slash));
    if (slash == std::string_view::npos) return found;
    name.remove_prefix(slash + 1);
  }
  return nullptr;
}

// Here names are compared whole, so a path with "/" is not split. `found` gets one entry per name,
// null where nothing is shown.
void UiCanvas::FindShown(const std::vector<std::string_view>& names, std::vector<GameObject*>& found) const {
  found.assign(names.size(), nullptr);
  if (gameObject().activeInHierarchy()) FindEachShownBelow(gameObject(), names, found);
}

// Taps a widget by name under the rules of a real pointer: it must be shown, on top at its centre
// and interactable, otherwise nothing happens and the result is false.
bool UiCanvas::Press(std::string_view name) {
  UpdateLayout();
  GameObject* object = FindShown(name);
  UiSelectable* target = object ? object->GetComponent<UiSelectable>() : nullptr;
  UiRect* rect = object ? object->GetComponent<UiRect>() : nullptr;
  if (!target || !rect) {
    log::Warning("Press \"{}\": no such widget is shown", name);
    return false;
  }
  bool interactable = false;
  UiSelectable* under = SelectableAt(rect->CanvasCenter(), &interactable);
  if (under != target) {
    log::Warning("Press \"{}\": something else is over it", name);
    return false;
  }
  if (!interactable) {
    log::Warning("Press \"{}\": it is not interactable", name);
    return false;
  }
  target->PointerDown(rect->CanvasCenter());
  target->PointerUp(rect->CanvasCenter());
  target->Click();
  return true;
}

// The press, drag and release parts run in this order in one call, so a tap that begins and ends
// within a frame still clicks.
void UiCanvas::HandlePointer() {
  const Input* input = engine().Get<Input>();
  if (!input) return;
  const glm::vec2 at = ScreenToCanvas(input->pointerPosition());
  if (input->pointerDown()) {
    // What is there now: widgets made or moved since the last frame was drawn count too.
    UpdateLayout();
    bool interactable = false;
    UiSelectable* hit = SelectableAt(at, &interactable);
    // A widget that is not interactable cannot be pressed, but the walk below still starts from
    // it, so a list can be dragged by a disabled row.
    pressed_ = interactable ? hit : nullptr;
    dragTarget_ = nullptr;
    // A scroll area above the touched widget takes the drag; a slider takes its own.
    for (GameObject* o = hit ? &hit->gameObject() : nullptr; o && o != &gameObject(); o = o->parent()) {
      auto* s = o->GetComponent<UiSelectable>();
      // For a button in a scroll area the button is taken first and then replaced by the area,
      // where the walk ends; an outer area gets nothing.
      if (s && s->interactable && (s == hit || s->takesChildDrags())) {
        // The touched widget is left out here because it gets its own PointerDown below.
        if (s != hit) s->PointerDown(at);
        dragTarget_ = s;
        if (s->takesChildDrags()) break;
      }
    }
    downAt_ = lastAt_ = at;
    dragging_ = false;
    if (UiSelectable* p = pressed_.get()) {
      p->SetPressed(true);
      p->PointerDown(at);
      // Such widgets click now; the release skips them so they do not click twice.
      if (p->clicksOnPress()) p->Click();
    }
  }
  if (input->pointerHeld() && !input->pointerDown()) {
    const glm::vec2 delta = at - lastAt_;
    lastAt_ = at;
    UiSelectable* target = dragTarget_.get();
    if (target && delta != glm::vec2(0)) {
      // Measured from where the press began and kept until release, so moving back does not turn a
      // drag into a tap.
      if (!dragging_ && glm::length(at - downAt_) > DRAG_THRESHOLD) dragging_ = true;
      // The pressed widget follows the pointer at once; an area above it waits for the threshold,
      // so a shaky tap does not scroll.
      if (dragging_ || target == pressed_.get()) {
        const bool took = target->Drag(at, delta);
        // A list dragged under the finger cancels the tap on the row it started on.
        if (took && target != pressed_.get() && pressed_) {
          pressed_->SetPressed(false);
          pressed_ = nullptr;
        }
      }
    }
  }
  if (input->pointerUp()) {
    UiSelectable* p = pressed_.get();
    // An area that took the drag was told of the press, so it has to hear of the release too.
    if (UiSelectable* d = dragTarget_.get(); d && d != p) d->PointerUp(at);
    if (p) {
      p->SetPressed(false);
      p->PointerUp(at);
      bool interactable = false;
      const bool inside = SelectableAt(at, &interactable) == p;
      // A pressed scroll area that was dragged does not click, while a button moved a little and
      // released on itself still does.
      const bool dragged = dragging_ && dragTarget_.get() == p && p->takesChildDrags();
      if (inside && interactable && !dragged && !p->clicksOnPress()) p->Click();
    }
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
  }
}

void UiCanvas::OnFrame() {
  HandlePointer();
}

void UiCanvas::OnLateFrame() {
  // Where no frame is drawn (headless) nothing reads the layout but hit tests, which lay the tree
  // out themselves; laying it out and building its meshes every frame would cost most of a
  // headless race.
  Renderer* renderer = engine().Get<Renderer>();
  if (!renderer || !Service<FrameDrawing>().drawsFrames()) return;
  DrawInto(renderer->screen());
}

void UiCanvas::DrawInto(ScreenDrawList& list) {
  const int before = list.quadCount();
  UiFont& font = UiFont::Shared();
  UiMesh mesh(list, font.atlas(), font.solidUv());
  Lay(&mesh);
  // The list is shared, so no clip of this canvas may carry over to what is drawn next.
  list.SetClip(std::nullopt);
  // Counts this canvas's quads only, since the list may already have held others.
  lastQuads_ = list.quadCount() - before;
}

}  // namespace zeno
