/*
 * Builds small scenes and screen lists in memory and checks the CPU side of rendering: mesh
 * validation, batch merging, materials, culling, sorting, static batching and camera projection.
 * The first tests use their classes directly. The others share a fixture in which boxes created in
 * an engine are gathered by a draw list from the active renderers, the camera and the static
 * batcher, and the resulting items and counters are compared. Table-driven cases destroy their box
 * before the next one, because a draw list takes in whatever is active at that moment.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen_draw_list.h"
#include "platform/render/static_batcher.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"

namespace zeno {
namespace {

// The mesh has three positions throughout, so index 3 is the first one out of range. Normals are
// optional, but once there are some they must cover the vertices: 0 passes and 2 fails. An empty
// string from Validate means the mesh is valid; otherwise the text goes into the failure message.
TEST(MeshValidation, CatchesWhatWouldReadOutsideTheBuffers) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> indices;
    size_t normals;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"fine", {0, 1, 2}, 3, true},
      {"no normals is fine", {0, 1, 2}, 0, true},
      {"index past the end", {0, 1, 3}, 3, false},
      {"half a triangle", {0, 1}, 3, false},
      {"short normals", {0, 1, 2}, 2, false},
  };
  for (const Case& c : cases) {
    Mesh mesh(c.name);
    mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh.SetNormals(std::vector<glm::vec3>(c.normals, glm::vec3(0, 0, 1)));
    mesh.SetTriangles(c.indices);
    EXPECT_EQ(mesh.Validate().empty(), c.valid) << c.name << ": " << mesh.Validate();
  }
}

// The requested format is a wish and the draw format follows from the vertex count. The limit
// itself still fits 16 bits, and one vertex more switches to 32 bits without another
// SetIndexFormat call.
TEST(MeshValidation, SixteenBitIndicesWidenWhenTheyCannotAddressEveryVertex) {
  Mesh mesh;
  mesh.SetIndexFormat(Mesh::IndexFormat::UInt16);
  mesh.SetPositions(std::vector<glm::vec3>(Mesh::MAX_UINT16_VERTICES, glm::vec3(0)));
  EXPECT_EQ(mesh.drawIndexFormat(), Mesh::IndexFormat::UInt16);
  mesh.SetPositions(std::vector<glm::vec3>(Mesh::MAX_UINT16_VERTICES + 1, glm::vec3(0)));
  EXPECT_EQ(mesh.drawIndexFormat(), Mesh::IndexFormat::UInt32);
}

// Batches merge back past what they do not overlap, so the picture is the same in fewer calls; a
// batch under something it overlaps keeps its place after it.
TEST(ScreenDrawListTest, BatchesMergeOnlyPastWhatTheyDoNotOverlap) {
  // The texture is what separates the two kinds of quad: textured ones carry this pointer and
  // plain ones carry null, so neighbours of different kinds cannot share a batch.
  const auto glyphs = Texture::Solid(Color::WHITE);
  struct Quad {
    glm::vec2 min, max;
    bool textured;
  };
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    // The quads by batch after merging, in drawing order.
    std::vector<std::vector<int>> batches;
  };
  // In the first case quad 2 spans x 20 to 30 and misses quad 1 at 2 to 8, so it can move back to
  // join quad 0, and quad 3 then joins quad 1. In the second, quad 2 starts at 5 and overlaps quad
  // 1, so moving it back would put it under the text.
  const std::vector<Case> cases = {
      {"widgets side by side",
       {{{0, 0}, {10, 10}, false},
        {{2, 2}, {8, 8}, true},
        {{20, 0}, {30, 10}, false},
        {{22, 2}, {28, 8}, true}},
       {{0, 2}, {1, 3}}},
      {"a shape over text stays over it",
       {{{0, 0}, {10, 10}, false}, {{2, 2}, {8, 8}, true}, {{5, 5}, {15, 15}, false}},
       {{0}, {1}, {2}}},
      {"one kind throughout", {{{0, 0}, {1, 1}, false}, {{5, 5}, {6, 6}, false}}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    ScreenDrawList list;
    for (const Quad& q : c.quads)
      list.AddQuad(q.min, q.max, Color::WHITE, q.textured ? glyphs : nullptr);
    list.MergeBatches();
    // The counts are asserted, not just expected, because the loop below indexes the list's
    // batches by the expected count.
    ASSERT_EQ(list.batches().size(), c.batches.size()) << c.what;
    for (size_t b = 0; b < c.batches.size(); ++b) {
      const ScreenDrawList::Batch& batch = list.batches()[b];
      // A quad is two triangles, so six indices; a batch of two quads must hold 12.
      ASSERT_EQ(batch.indexCount, static_cast<int>(c.batches[b].size()) * 6) << c.what;
      for (size_t k = 0; k < c.batches[b].size(); ++k) {
        // Each quad's first vertex tells which quad it is.
        const std::uint32_t first = list.indices()[static_cast<size_t>(batch.firstIndex) + k * 6];
        // Vertices stay in the order the quads were added, four to a quad, while merging
        // rearranges the indices. A first index of 8 therefore means quad 2.
        EXPECT_EQ(static_cast<int>(first / 4), c.batches[b][k]) << c.what;
      }
    }
  }
}

TEST(MaterialQueue, TransparencyAndCopies) {
  Material opaque;
  Material transparent(Material::Shader::SimpleTransparent);
  EXPECT_EQ(opaque.renderQueue(), Material::QUEUE_GEOMETRY);
  EXPECT_EQ(transparent.renderQueue(), Material::QUEUE_TRANSPARENT);
  EXPECT_TRUE(transparent.blended());
  // The keyword alone makes a material blended, even though its shader is the default one.
  opaque.EnableKeyword("TRANSPARENCY");
  EXPECT_TRUE(opaque.blended());

  opaque.SetColor(Color::RED);
  opaque.SetRenderQueue(4900);
  // A copy takes over the colour and the explicitly set queue but gets an id of its own. Changing
  // the copy's colour afterwards must leave the source red.
  Material copy(opaque);
  EXPECT_NE(copy.id(), opaque.id());
  EXPECT_EQ(copy.color(), Color::RED);
  EXPECT_EQ(copy.renderQueue(), 4900);
  copy.SetColor(Color::BLUE);
  EXPECT_EQ(opaque.color(), Color::RED);
}

// A camera at the origin looking along +z, and helpers to place boxes in front of it.
class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    GameObject& eye = engine.CreateObject("Camera");
    camera = &eye.AddComponent<Camera>();
    // The 60 degrees run from top to bottom. At distance d the view reaches d * tan(30) up and
    // down, and 540/1170 of that sideways: at 10 ahead about 5.77 and 2.66. The positions in the
    // tests below depend on these numbers.
    camera->SetFieldOfView(60);
    camera->SetFarClipPlane(300);
    camera->SetScreenSize(540, 1170);
    material = std::make_shared<Material>();
  }
  // The position is in world space even under a parent. The mesh and material are the fixture's
  // current ones, so a test can replace the box member to change what later calls create. The
  // engine owns the object, and the returned reference ends with its destruction.
  MeshRenderer& Box(glm::vec3 at, Transform* parent = nullptr, bool isStatic = false) {
    GameObject& o = engine.CreateObject("Box", parent);
    o.transform().SetPosition(at);
    o.AddComponent<MeshFilter>(box);
    auto& r = o.AddComponent<MeshRenderer>(material);
    r.SetStatic(isStatic);
    return r;
  }
  // Builds a fresh list from the renderers active now, so changes to objects, materials or the
  // camera show up on the next call. The batcher has no effect until a test calls Combine.
  DrawList Draw(float curvature = 0) {
    DrawList list;
    list.Build(*camera, MeshRenderer::Active(), batcher, curvature);
    return list;
  }

  Engine engine;
  Camera* camera = nullptr;
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> box = Primitives::Box();
  StaticBatcher batcher;
};

TEST_F(SceneTest, CullsWhatTheCameraCannotSee) {
  struct Case {
    const char* name;
    glm::vec3 at;
    bool seen;
  };
  // The last box is centred at 5.2 up, under the 5.77 the view reaches at that distance. The one
  // at 0.2 has its centre close to the camera and must not be dropped for the part of it behind
  // the near plane.
  const std::vector<Case> cases = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"far left", {-40, 0, 10}, false},
      {"beyond the far plane", {0, 0, 400}, false},
      {"straddling the near plane", {0, 0, 0.2f}, true},
      {"just inside the top edge", {0, 5.2f, 10}, true},
  };
  for (const Case& c : cases) {
    MeshRenderer& r = Box(c.at);
    DrawList list = Draw();
    EXPECT_EQ(list.drawn(), c.seen ? 1 : 0) << c.name;
    EXPECT_EQ(list.culled(), c.seen ? 0 : 1) << c.name;
    engine.DestroyImmediate(r.gameObject());
  }
}

// Where opaque UI covers the lower half of the screen, what only shows there is not drawn at all.
TEST_F(SceneTest, CullsWhatOnlyTheCoveredPartOfTheScreenWouldShow) {
  // The rectangle is x, y, width and height as fractions of the screen, with y counted from the
  // bottom, so this leaves the upper half visible.
  camera->SetVisiblePart({0, 0.5f, 1, 0.5f});
  struct Case {
    const char* name;
    glm::vec3 at;
    bool seen;
  };
  const Case cases[] = {
      {"in the upper half", {0, 2.5f, 10}, true},
      {"across the cut", {0, 0, 10}, true},
      {"in the lower half", {0, -3.5f, 10}, false},
  };
  for (const Case& c : cases) {
    MeshRenderer& r = Box(c.at);
    EXPECT_EQ(Draw().drawn(), c.seen ? 1 : 0) << c.name;
    engine.DestroyImmediate(r.gameObject());
  }
  // A default ViewRect is the whole screen. The box at -3.5 lies within the full view's 5.77, so
  // the covered part was the sole reason for culling it.
  camera->SetVisiblePart(ViewRect{});
  MeshRenderer& low = Box({0, -3.5f, 10});
  EXPECT_EQ(Draw().drawn(), 1) << "the whole screen seen again";
  engine.DestroyImmediate(low.gameObject());
}

TEST_F(SceneTest, CullingAllowsForTheWorldBendingIntoView) {
  // Above the view at 100 units ahead; a curvature of 0.01 sinks it by 100 units.
  Box({0, 60, 100});
  // At 100 ahead the view reaches 57.7 up, so a box at 60 is missed when flat. The drop is
  // curvature times distance squared, 0.01 * 100 * 100 = 100, which brings it to -40 and into
  // view.
  EXPECT_EQ(Draw(0).drawn(), 0);
  EXPECT_EQ(Draw(0.01f).drawn(), 1);
}

// A far stand-in takes over from its distance ahead on, with the full mesh's materials; the full
// mesh still decides what is culled.
TEST_F(SceneTest, FarMeshesDrawFromTheirDistanceOn) {
  const std::shared_ptr<Mesh> far = Primitives::Plane();
  struct Case {
    const char* name;
    glm::vec3 at;
    const Mesh* drawn;
  };
  const Case cases[] = {
      {"near", {0, 0, 20}, box.get()},        {"at the distance", {0, 0, 50}, far.get()},
      {"beyond it", {0, 0, 120}, far.get()},  {"far, to the side", {20, 0, 120}, far.get()},
      {"far, behind", {0, 0, -120}, nullptr},
  };
  for (const Case& c : cases) {
    MeshRenderer& r = Box(c.at);
    // The switch distance is inclusive: the box at exactly 50 already draws the far mesh.
    r.gameObject().GetComponent<MeshFilter>()->SetFarMesh(far, 50);
    DrawList list = Draw();
    if (!c.drawn) {
      EXPECT_TRUE(list.items().empty()) << c.name;
    } else {
      ASSERT_EQ(list.items().size(), 1u) << c.name;
      EXPECT_EQ(list.items()[0].mesh, c.drawn) << c.name;
      // The index count has to come from the mesh that is drawn; the box's count would not fit the
      // plane's index buffer.
      EXPECT_EQ(list.items()[0].indexCount, c.drawn->indexCount()) << c.name;
      EXPECT_EQ(list.items()[0].material, material.get()) << c.name;
    }
    engine.DestroyImmediate(r.gameObject());
  }
}

TEST_F(SceneTest, SortsOpaqueNearToFarAndTransparentFarToNear) {
  auto glass = std::make_shared<Material>(Material::Shader::SimpleTransparent);
  auto other = std::make_shared<Material>();
  // Boxes are created out of order so that creation order cannot pass for sorting. The expected
  // depths are 10 and 30 for the opaque ones, then 40 and 20 for the glass, which blends correctly
  // over what is already behind it.
  Box({0, 0, 20}).SetSharedMaterial(glass);
  Box({0, 0, 40}).SetSharedMaterial(glass);
  Box({0, 0, 30});
  Box({0, 0, 10}).SetSharedMaterial(other);
  DrawList list = Draw();
  ASSERT_EQ(list.items().size(), 4u);
  EXPECT_EQ(list.items()[0].material, other.get());
  EXPECT_FLOAT_EQ(list.items()[0].depth, 10);
  EXPECT_EQ(list.items()[1].material, material.get());
  EXPECT_FLOAT_EQ(list.items()[2].depth, 40);
  EXPECT_FLOAT_EQ(list.items()[3].depth, 20);
}

TEST_F(SceneTest, CombinedBoxesDrawInOneCallAndKeepTheirPlaces) {
  GameObject& root = engine.CreateObject("Level");
  root.transform().SetPosition({0, -1, 0});
  for (int i = 0; i < 5; ++i)
    Box({float(i) - 2, 0, 10}, &root.transform(), true);
  Box({0, 0, 15}, &root.transform(), false);  // not static: stays on its own
  EXPECT_EQ(Draw().items().size(), 6u);

  // Combine returns the number of batches it made. Afterwards the five static boxes share one item
  // and the loose box has the other, while drawn() still counts six renderers, not draw calls.
  ASSERT_EQ(batcher.Combine(root), 1);
  DrawList list = Draw();
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.drawn(), 6);
  // The combined vertices sit in the root's space and draw with the root's matrix.
  const StaticBatcher::Batch& batch = *batcher.batches()[0];
  // The root sits at y -1, so stored vertices are offset by +1 and the root's matrix takes that
  // away again. The first vertex belongs to the first box, at x -2.
  glm::vec3 first =
      glm::vec3(root.transform().localToWorldMatrix() * glm::vec4(batch.mesh->positions()[0], 1));
  glm::vec3 expected = glm::vec3(-2, 0, 10) + box->positions()[0];
  EXPECT_NEAR(glm::distance(first, expected), 0, 1e-4f);
  EXPECT_EQ(batcher.Combine(root), 0) << "renderers already combined are left alone";
}

// Combined one-sided meshes stay one-sided, a mirrored member's faces turned back outwards; one
// two-sided member makes the whole batch two-sided.
TEST_F(SceneTest, CombinedOneSidedMeshesStayOneSidedAndWoundOutwardsThoughMirrored) {
  // The flag is set on a copy, so the mesh from Primitives::Box() keeps its own setting; the mixed
  // case below needs that one to be two-sided.
  box = std::make_shared<Mesh>(*box);
  box->SetOneSided(true);
  GameObject& root = engine.CreateObject("Level");
  Box({-2, 0, 10}, &root.transform(), true);
  // A negative scale on one axis mirrors the box and reverses its winding, so its triangles must
  // be turned round when combined.
  Box({2, 0, 10}, &root.transform(), true).transform().SetLocalScale({-1, 1, 1});
  ASSERT_EQ(batcher.Combine(root), 1);
  const Mesh& combined = *batcher.batches()[0]->mesh;
  EXPECT_TRUE(combined.oneSided());
  const std::vector<std::uint32_t>& t = combined.triangles();
  ASSERT_EQ(t.size(), 2 * box->triangles().size());
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const glm::vec3 a = combined.positions()[t[i]], b = combined.positions()[t[i + 1]],
                    c = combined.positions()[t[i + 2]];
    const glm::vec3 middle = (a + b + c) / 3.0f;
    // The root is at the origin, so combined positions are world positions, and the sign of x
    // tells which box a triangle belongs to. The winding's normal must point away from that box's
    // centre.
    const glm::vec3 centre(middle.x < 0 ? -2 : 2, 0, 10);
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), middle - centre), 0) << "triangle " << i / 3;
  }

  GameObject& mixed = engine.CreateObject("Mixed");
  Box({-2, 0, 20}, &mixed.transform(), true);
  box = Primitives::Box();
  Box({2, 0, 20}, &mixed.transform(), true);
  ASSERT_EQ(batcher.Combine(mixed), 1);
  EXPECT_FALSE(batcher.batches()[1]->mesh->oneSided());
}

TEST_F(SceneTest, SwitchedOffMembersSplitTheRunAndChangedMaterialsDrawAlone) {
  GameObject& root = engine.CreateObject("Level");
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 5; ++i)
    boxes.push_back(&Box({float(i) - 2, 0, 10}, &root.transform(), true));
  batcher.Combine(root);
  // Switching off the middle box leaves members 0 to 1 and 3 to 4, two index ranges around a gap.
  // No new Combine is needed, as the list reads the members' state when it is built.
  boxes[2]->gameObject().SetActive(false);
  DrawList split = Draw();
  ASSERT_EQ(split.items().size(), 2u);
  EXPECT_EQ(split.items()[0].indexCount + split.items()[1].indexCount, 4 * box->indexCount());

  boxes[2]->gameObject().SetActive(true);
  auto flash = std::make_shared<Material>(Material::Shader::WhiteFlash);
  // With all five on again, members 0 to 3 form one run and the last, whose material no longer
  // matches the batch's, draws separately.
  boxes[4]->SetSharedMaterial(flash);
  DrawList flashed = Draw();
  ASSERT_EQ(flashed.items().size(), 2u);
  int flashes = 0;
  for (const DrawItem& item : flashed.items())
    flashes += item.material == flash.get() ? 1 : 0;
  EXPECT_EQ(flashes, 1);
}

TEST_F(SceneTest, ShownMembersOfHiddenPiecesDrawInOneRunPastTheirHiddenAlternatives) {
  // Pieces hidden until the race reaches them, each with a shown strip and a hidden other look.
  GameObject& root = engine.CreateObject("Level");
  std::vector<GameObject*> pieces;
  for (int i = 0; i < 4; ++i) {
    GameObject& piece = engine.CreateObject("Piece", &root.transform());
    Box({float(i) - 2, 0, 10}, &piece.transform(), true);
    Box({float(i) - 2, 0, 10}, &piece.transform(), true).gameObject().SetActive(false);
    // Combining happens while the pieces are inactive, so inactive members must be included.
    // Showing a piece later leaves its second box hidden, because that box has its own inactive
    // flag.
    piece.SetActive(false);
    pieces.push_back(&piece);
  }
  ASSERT_EQ(batcher.Combine(root), 1);
  for (GameObject* piece : pieces)
    piece->SetActive(true);
  DrawList list = Draw();
  // Four of the eight members are shown. A single item with four boxes' indices means the hidden
  // ones neither split the range nor get drawn with it.
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].indexCount, 4 * box->indexCount());
  EXPECT_EQ(list.drawn(), 4);
}

TEST_F(SceneTest, ABatchWhoseRootIsDestroyedLetsGoOfItsMembers) {
  GameObject& root = engine.CreateObject("Level");
  Box({0, 0, 10}, &root.transform(), true);
  Box({1, 0, 10}, &root.transform(), true);
  batcher.Combine(root);
  engine.DestroyImmediate(root);
  // Prune comes before the next Draw, so the list is not built from a batch whose root is gone.
  batcher.Prune();
  EXPECT_TRUE(batcher.batches().empty());
  EXPECT_EQ(Draw().items().size(), 0u);
}

TEST_F(SceneTest, InAClosedTunnelWhatLiesOutsideShowsOnlyThroughItsFarOpening) {
  // A tunnel 20 wide and high along the view, from behind the camera to 100 ahead.
  Camera::Enclosure tunnel;
  tunnel.entrance = Bounds({0, 0, -20}, {20, 20, 0});
  tunnel.exit = Bounds({0, 0, 100}, {20, 20, 0});
  tunnel.tube.whole = Bounds::FromMinMax({-10, -10, -20}, {10, 10, 100});
  tunnel.tube.parts = {Bounds::FromMinMax({-10, -10, -20}, {10, 10, 40}),
                       Bounds::FromMinMax({-10, -10, 40}, {10, 10, 100})};
  Camera::Enclosure ahead = tunnel;
  // Moves the entrance from behind the camera to 5 ahead. The outside can then be seen past it, so
  // the enclosure must hide nothing and give no window.
  ahead.entrance.center.z = 5;
  struct Case {
    const char* name;
    // A reference, so that comparing addresses below tells which enclosure a case uses.
    const Camera::Enclosure& enclosure;
    glm::vec3 at;
    bool drawn;
    bool clipped;
  };
  // At 50 ahead the view reaches 13.3 sideways, so the box at 12 is inside the view and the tunnel
  // alone hides it. What touches the tube draws unclipped; what lies past the exit is clipped to
  // the window.
  const std::vector<Case> cases = {
      {"inside", tunnel, {0, 0, 50}, true, false},
      {"through its wall", tunnel, {0, 10, 50}, true, false},
      {"beside it, behind the wall", tunnel, {12, 0, 50}, false, false},
      {"beyond the far opening", tunnel, {0, 0, 150}, true, true},
      {"beside it with the entrance in view", ahead, {12, 0, 50}, true, false},
  };
  for (const Case& c : cases) {
    camera->SetEnclosure(c.enclosure);
    MeshRenderer& r = Box(c.at);
    DrawList list = Draw();
    ASSERT_EQ(list.drawn(), c.drawn ? 1 : 0) << c.name;
    if (c.drawn) {
      EXPECT_EQ(list.items()[0].clipped, c.clipped) << c.name;
    }
    EXPECT_EQ(list.window().has_value(), &c.enclosure == &tunnel) << c.name;
    engine.DestroyImmediate(r.gameObject());
  }
  // The window holds the far opening on screen, and the sky keeps to it while the opening is
  // nearer than the far plane.
  camera->SetEnclosure(tunnel);
  DrawList list = Draw();
  ASSERT_TRUE(list.window());
  // The window is x, y, width and height in pixels. The exit is 20 wide where the view is about 53
  // wide, so it takes up some 203 of the 540 pixels, under the half checked below.
  const glm::ivec4 window = *list.window();
  for (const glm::vec3& corner : {glm::vec3(-10, -10, 100), glm::vec3(10, 10, 100)}) {
    const glm::vec3 p = camera->WorldToScreenPoint(corner);
    EXPECT_GE(p.x, window.x);
    EXPECT_LE(p.x, window.x + window.z);
    EXPECT_GE(p.y, window.y);
    EXPECT_LE(p.y, window.y + window.w);
  }
  EXPECT_LT(window.z, 540 / 2);
  EXPECT_TRUE(list.skyInWindow());
  // The exit at 100 now lies beyond the far plane, so the sky may no longer be limited to the
  // window.
  camera->SetFarClipPlane(90);
  EXPECT_FALSE(Draw().skyInWindow());
}

TEST_F(SceneTest, ScreenPointsRoundTrip) {
  camera->transform().SetPosition({3, 2, 1});
  glm::vec3 world(4, 3, 20);
  glm::vec3 screen = camera->WorldToScreenPoint(world);
  // The z of a screen point is the distance along the view in world units, here 20 - 1 = 19, and
  // ScreenToWorldPoint needs it to find the way back.
  EXPECT_NEAR(screen.z, 19, 1e-3f);
  glm::vec3 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f);
  // A point straight ahead of the camera lands in the middle of the screen, 540/2 by 1170/2, and
  // the ray through that pixel runs along +z.
  glm::vec3 centre = camera->WorldToScreenPoint({3, 2, 50});
  EXPECT_NEAR(centre.x, 270, 1e-2f);
  EXPECT_NEAR(centre.y, 585, 1e-2f);
  Ray ray = camera->ScreenPointToRay({270, 585});
  EXPECT_NEAR(ray.direction.z, 1, 1e-4f);
}

TEST_F(SceneTest, MainCameraPrefersTheTaggedOne) {
  GameObject& tagged = engine.CreateObject("Main");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  // An inactive camera does not count even when tagged, so the choice falls back to the fixture's
  // untagged one.
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), camera);
}

}  // namespace
}  // namespace zeno
