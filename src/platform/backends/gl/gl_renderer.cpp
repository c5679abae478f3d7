/*
 * Draws a frame with OpenGL ES 3: the active cameras in depth order, then the 2D screen list, then
 * a small text overlay. The picture goes straight into the window when it fits, or else into an
 * offscreen buffer that is copied over at the end. Initialize must succeed first; until then
 * DrawFrame only empties the screen list. The drawing methods share GL state, so each one sets
 * what it needs and puts back the scissor, blending or depth mask that the next step relies on. UI
 * batches can hold a camera view, which sends the screen pass back through the camera path.
 */
#include "platform/backends/gl/gl_renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/backends/gl/gl_resources.h"
#include "platform/backends/gl/gl_shaders.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/render/camera.h"
#include "platform/render/shader_globals.h"
#include "platform/scene/game_object.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace zeno {
namespace {

// Gives each renderer's context token its own number, starting at 1. The atomic counter keeps
// numbers distinct even when renderers are made on different threads.
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

struct Ids {
  int skyTop = ShaderProperty::ToId("_SkyTopColor");
  int skyBottom = ShaderProperty::ToId("_SkyBottomColor");
  int skyTexture = ShaderProperty::ToId("_SkyTexture");
  int useSkyFading = ShaderProperty::ToId("_UseSkyFading");
  int fogStart = ShaderProperty::ToId("_FogStart");
  int fogEnd = ShaderProperty::ToId("_FogEnd");
  int curvature = ShaderProperty::ToId("_WorldCurvature");
  int lightDirection = ShaderProperty::ToId("_LightDirection");
  int lightColor = ShaderProperty::ToId("_LightColor");
  int ambient = ShaderProperty::ToId("_AmbientColor");
  int visibility = ShaderProperty::ToId("_Visibility");
  int grayscale = ShaderProperty::ToId("_Grayscale");
};

// Built on first use, so the property names are looked up once and not during static
// initialisation.
const Ids& ids() {
  static const Ids i;
  return i;
}

// A negative location means the linked program has no such uniform, so callers can pass the full
// set to any program.
void Uniform(GLint at, const Color& c) {
  if (at >= 0) glUniform4f(at, c.r, c.g, c.b, c.a);
}
void Uniform(GLint at, const glm::vec3& v) {
  if (at >= 0) glUniform3f(at, v.x, v.y, v.z);
}
void Uniform(GLint at, float v) {
  if (at >= 0) glUniform1f(at, v);
}

}  // namespace

// The program objects start out empty and are filled by Initialize, which is where the GL objects
// are made.
GlRenderer::GlRenderer()
    : token_(std::make_shared<gl::ContextToken>()),
      skyProgram_(std::make_unique<gl::Program>()),
      skyTexturedProgram_(std::make_unique<gl::Program>()),
      screenProgram_(std::make_unique<gl::Program>()),
      screenPlainProgram_(std::make_unique<gl::Program>()) {
  token_->serial = NextSerial();
  for (auto& p : meshPrograms_)
    p = std::make_unique<gl::Program>();
}

// The context must still be current here, because the GL names are deleted directly. The batcher
// and the white texture are let go while the token still says the context is alive.
GlRenderer::~GlRenderer() {
  batcher_.Clear();
  white_.reset();
  if (ready_) {
    for (auto& p : meshPrograms_)
      gl::DestroyProgram(*p);
    gl::DestroyProgram(*skyProgram_);
    gl::DestroyProgram(*skyTexturedProgram_);
    gl::DestroyProgram(*screenProgram_);
    gl::DestroyProgram(*screenPlainProgram_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &screenVao_);
    glDeleteBuffers(1, &screenVbo_);
    glDeleteBuffers(1, &screenIbo_);
    glDeleteFramebuffers(1, &frameBuffer_);
    glDeleteRenderbuffers(1, &colorBuffer_);
    glDeleteRenderbuffers(1, &depthBuffer_);
  }
  // Comes last: whoever still shares the token can see from now on that the context is gone.
  token_->alive = false;
}

// Builds the programs first and gives up at the first one without an id, before any buffer is
// made. The mesh programs fill a two-by-two table: with or without a main texture, with or without
// a sky texture.
bool GlRenderer::Initialize(bool desktopContext) {
  *meshPrograms_[MeshSlot(false, false)] = gl::BuildProgram(gl::ProgramKind::Mesh, desktopContext);
  *meshPrograms_[MeshSlot(true, false)] = gl::BuildProgram(gl::ProgramKind::TexturedMesh, desktopContext);
  *meshPrograms_[MeshSlot(false, true)] =
      gl::BuildProgram(gl::ProgramKind::MeshUnderSkyTexture, desktopContext);
  *meshPrograms_[MeshSlot(true, true)] =
      gl::BuildProgram(gl::ProgramKind::TexturedMeshUnderSkyTexture, desktopContext);
  for (const auto& p : meshPrograms_)
    if (!p->id) return false;
  *skyProgram_ = gl::BuildProgram(gl::ProgramKind::Sky, desktopContext);
  *skyTexturedProgram_ = gl::BuildProgram(gl::ProgramKind::TexturedSky, desktopContext);
  *screenProgram_ = gl::BuildProgram(gl::ProgramKind::Screen, desktopContext);
  *screenPlainProgram_ = gl::BuildProgram(gl::ProgramKind::ScreenPlain, desktopContext);
  for (const auto* p : {&skyProgram_, &skyTexturedProgram_, &screenProgram_, &screenPlainProgram_})
    if (!(*p)->id) return false;
  white_ = Texture::Solid(Color::WHITE);
  // The sky has no vertex attributes, but a core desktop context still wants a vertex array bound
  // when drawing.
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &screenVao_);
  glGenBuffers(1, &screenVbo_);
  glGenBuffers(1, &screenIbo_);
  glBindVertexArray(screenVao_);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  // The index buffer binding is recorded in the bound vertex array, so DrawScreen gets it back
  // just by binding screenVao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, screenIbo_);
  // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER, so screenVbo_ has to be bound
  // before these lines.
  const auto stride = static_cast<GLsizei>(sizeof(ScreenDrawList::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ScreenDrawList::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ScreenDrawList::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ScreenDrawList::Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(ScreenDrawList::Vertex, edge)));
  glBindVertexArray(0);
  glGenFramebuffers(1, &frameBuffer_);
  glGenRenderbuffers(1, &colorBuffer_);
  glGenRenderbuffers(1, &depthBuffer_);
  // Set before EnsureTarget, which turns it off again when the frame buffer is incomplete; the
  // other order would hide that failure.
  ready_ = true;
  EnsureTarget();
  return ready_;
}

// Stores the size only; EnsureTarget resizes the offscreen buffers when a frame needs them. At
// least 1 each way, so a collapsed window never asks for empty storage.
void GlRenderer::SetDrawableSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
}

// A width of 0 stands for an unknown window, which DrawFrame treats as large enough.
void GlRenderer::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(0, width);
  windowHeight_ = std::max(0, height);
}

// Expects the cameras sorted by depth, since only the first one decides: it draws before the rest,
// so it must fill the frame itself. A rect of 0, 0, 1, 0.5 reaches only half way up, so the answer
// is false and DrawFrame clears.
bool GlRenderer::CamerasCoverFrame(const std::vector<Camera*>& cameras) {
  if (cameras.empty()) return false;
  const Camera& first = *cameras.front();
  const ViewRect& r = first.rect();
  const bool whole = r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
  const bool paints = first.clearFlags() == Camera::ClearFlags::Skybox ||
                      first.clearFlags() == Camera::ClearFlags::SolidColor;
  return whole && paints;
}

// Does nothing while the size is unchanged, so the storage is reallocated only after a resize.
void GlRenderer::EnsureTarget() {
  if (targetWidth_ == width_ && targetHeight_ == height_) return;
  targetWidth_ = width_;
  targetHeight_ = height_;
  glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    log::Error("The {}x{} frame buffer is incomplete; nothing is drawn", width_, height_);
    ready_ = false;
  }
}

void GlRenderer::OnFrameEnd(Engine& engine) {
  DrawFrame(engine);
}

void GlRenderer::OnSceneUnloaded(Engine& /*engine*/) {
  batcher_.Prune();
}

int GlRenderer::CombineStatic(GameObject& root) {
  return batcher_.Combine(root);
}

// Picks the target, clears it if no camera will, draws the cameras, the screen list and the
// overlay, and copies the result to the window if it was drawn offscreen.
void GlRenderer::DrawFrame(Engine& engine) {
  stats_ = RenderStats{};
  // The list is emptied even when nothing is drawn, or it would grow with every frame.
  if (!ready_) {
    screen_.Clear();
    return;
  }
  // Window pixels beyond the window's edge have no defined content. A 1000x800 frame in a 900x800
  // window is therefore drawn offscreen, where all of it exists.
  const bool fits = windowWidth_ <= 0 || (width_ <= windowWidth_ && height_ <= windowHeight_);
  drewIntoWindow_ = !keepFrame_ && fits;
  if (!drewIntoWindow_) EnsureTarget();
  glBindFramebuffer(GL_FRAMEBUFFER, drewIntoWindow_ ? 0 : frameBuffer_);
  // glClear obeys the scissor and the depth mask, so both are reset before any clearing.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);

  std::vector<Camera*> cameras;
  for (Camera* c : Camera::Active())
    if (&c->engine() == &engine && !c->drawnByUi()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order in which Camera::Active() lists them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  // A full-screen sky or solid background paints every pixel and clears depth itself.
  if (clearNext_ || !CamerasCoverFrame(cameras)) {
    // A requested clear colour serves one frame and is then dropped; without one the frame is
    // cleared to opaque black.
    const Color c = clearNext_.value_or(Color(0, 0, 0, 1));
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    clearNext_.reset();
  }
  for (Camera* c : cameras) {
    // Comes before DrawCamera, which reads the camera's size in pixels.
    c->SetScreenSize(width_, height_);
    DrawCamera(*c);
  }

  // DrawCamera leaves its own viewport and scissor behind; the screen pass covers the whole frame.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width_, height_);
  screen_.MergeBatches();
  DrawScreen(screen_);
  screen_.Clear();
  // Built and drawn after the screen list so that it lies on top of the UI.
  BuildOverlay();
  DrawScreen(overlay_);
  if (drewIntoWindow_) return;

  // Copies colour only, pixel for pixel. Afterwards the offscreen buffer is bound again for both
  // reading and drawing.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
}

// Draws one camera in the order opaque items, sky, blended items. DrawUiView passes a scissor
// already cut to the UI clip; without one it is worked out from the camera's visible part.
void GlRenderer::DrawCamera(const Camera& camera, std::optional<glm::ivec4> scissor) {
  const ViewRect& r = camera.rect();
  GLint x = static_cast<GLint>(r.x * static_cast<float>(width_));
  GLint y = static_cast<GLint>(r.y * static_cast<float>(height_));
  glViewport(x, y, camera.pixelWidth(), camera.pixelHeight());
  if (!scissor) {
    // Only where the view can be seen: on a software rasteriser every covered pixel is saved work.
    const ViewRect& part = camera.visiblePart();
    // Edges are rounded rather than sizes, so two parts that share an edge meet exactly: at 0.5 of
    // 405 pixels one ends at 203 and the other starts there.
    const auto px = [](float f, int size) {
      return static_cast<GLint>(std::lround(f * static_cast<float>(size)));
    };
    const GLint x0 = std::max(x, px(part.x, width_));
    const GLint y0 = std::max(y, px(part.y, height_));
    const GLint x1 = std::min(x + camera.pixelWidth(), px(part.x + part.width, width_));
    const GLint y1 = std::min(y + camera.pixelHeight(), px(part.y + part.height, height_));
    // glScissor rejects negative sizes, so a part that lies outside the viewport becomes an empty
    // box.
    scissor = glm::ivec4(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  }
  cameraScissor_ = *scissor;
  glScissor(cameraScissor_.x, cameraScissor_.y, cameraScissor_.z, cameraScissor_.w);
  glEnable(GL_SCISSOR_TEST);
  // A clear leaves depth untouched while the mask is off. The scissor is already on, so the clears
  // below stay inside this view.
  glDepthMask(GL_TRUE);
  const bool sky = camera.clearFlags() == Camera::ClearFlags::Skybox;
  switch (camera.clearFlags()) {
    case Camera::ClearFlags::Skybox:
      // The sky is drawn after the opaque geometry and fills whatever is left.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::SolidColor: {
      const Color& c = camera.backgroundColor();
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case Camera::ClearFlags::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }
  // The same global that SetViewUniforms gives the shaders, so the list and the shaders work with
  // one curvature.
  float curvature = ShaderGlobals::values().GetFloat(ids().curvature, 0);
  drawList_.Build(camera, MeshRenderer::Active(), batcher_, curvature);
  stats_.renderersDrawn += drawList_.drawn();
  stats_.renderersCulled += drawList_.culled();
  const std::vector<DrawItem>& items = drawList_.items();
  if (const std::optional<glm::ivec4>& window = drawList_.window()) {
    // Cuts the window to the camera's scissor. Window (100, 50, 300, 200) inside (0, 0, 320, 240)
    // gives corners (100, 50) and (320, 240), so the box is (100, 50, 220, 190). Without overlap
    // the size is 0 and nothing passes.
    const glm::ivec2 lo = glm::max(glm::ivec2(*window), glm::ivec2(cameraScissor_));
    const glm::ivec2 hi =
        glm::min(glm::ivec2(window->x + window->z, window->y + window->w),
                 glm::ivec2(cameraScissor_.x + cameraScissor_.z, cameraScissor_.y + cameraScissor_.w));
    outsideScissor_ = glm::ivec4(lo, glm::max(hi - lo, glm::ivec2(0)));
  }
  // Opaque geometry comes first in the list, near to far.
  size_t opaque = 0;
  // Finds where the back-to-front items begin. The sky goes in between, so that those items blend
  // over it.
  while (opaque < items.size() && !items[opaque].backToFront)
    ++opaque;
  // A new pass number makes the view uniforms of every mesh program stale. Both DrawItems calls
  // below share it, so the second reuses what the first has set.
  ++pass_;
  DrawItems(camera, items, 0, opaque);
  if (sky) {
    // In a closed tunnel the walls cover every pixel but those of its far opening.
    if (drawList_.skyInWindow())
      glScissor(outsideScissor_.x, outsideScissor_.y, outsideScissor_.z, outsideScissor_.w);
    DrawSky();
    glScissor(cameraScissor_.x, cameraScissor_.y, cameraScissor_.z, cameraScissor_.w);
  }
  DrawItems(camera, items, opaque, items.size());
}

// A null texture is replaced by the plain white one, so the sampler always has something to read.
// The unit stays active afterwards.
void GlRenderer::BindTexture(const Texture* texture, int unit) {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  gl::GlTexture* gpu = gl::Prepare(texture ? *texture : *white_, token_);
  glBindTexture(GL_TEXTURE_2D, gpu->name);
}

// Used by the sky and the mesh programs alike, and needs the program to be in use. The sky texture
// lives on unit 1, so binding a material's texture on unit 0 leaves it alone.
void GlRenderer::SetSkyUniforms(const gl::Program& p) {
  const ShaderValues& g = ShaderGlobals::values();
  Uniform(p.skyTop, g.GetColor(ids().skyTop, ShaderGlobals::DEFAULT_SKY_TOP));
  Uniform(p.skyBottom, g.GetColor(ids().skyBottom, ShaderGlobals::DEFAULT_SKY_BOTTOM));
  const std::shared_ptr<Texture>& sky = g.GetTexture(ids().skyTexture);
  if (p.skyTex >= 0) glUniform1i(p.skyTex, 1);
  BindTexture(sky.get(), 1);
}

void GlRenderer::DrawSky() {
  const bool textured = ShaderGlobals::values().GetTexture(ids().skyTexture) != nullptr;
  const gl::Program& sky = textured ? *skyTexturedProgram_ : *skyProgram_;
  glUseProgram(sky.id);
  SetSkyUniforms(sky);
  // At the far plane behind everything drawn so far: only uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth equals the far plane, so a strict less-than test would reject the sky
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // The sky writes no depth. The mask is turned on again below because later clears and opaque
  // items need it.
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  // One triangle from three vertices without any buffer; the shader has to place them itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

// Sets what stays the same for a whole camera pass. glUniform writes to the program in use, so
// glUseProgram must come first.
void GlRenderer::SetViewUniforms(const gl::Program& p, const Camera& camera) {
  const ShaderValues& g = ShaderGlobals::values();
  glm::mat4 viewProjection = camera.viewProjectionMatrix();
  if (p.viewProjection >= 0)
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  const glm::quat view = camera.viewRotation();
  Uniform(p.cameraPosition, camera.viewPosition());
  Uniform(p.cameraForward, view * math::FORWARD);
  Uniform(p.cameraUp, view * math::UP);
  Uniform(p.curvature, g.GetFloat(ids().curvature, 0));
  glm::vec3 light =
      glm::vec3(g.GetVector(ids().lightDirection, glm::vec4(ShaderGlobals::DEFAULT_LIGHT_DIRECTION, 0)));
  float length = glm::length(light);
  // A zero vector cannot be normalised, so the light then points straight down.
  Uniform(p.lightDirection, length > 0 ? light / length : glm::vec3(0, -1, 0));
  Color lightColor = g.GetColor(ids().lightColor, ShaderGlobals::DEFAULT_LIGHT_COLOR);
  Color ambient = g.GetColor(ids().ambient, ShaderGlobals::DEFAULT_AMBIENT_COLOR);
  Uniform(p.lightColor, glm::vec3(lightColor.r, lightColor.g, lightColor.b));
  Uniform(p.ambient, glm::vec3(ambient.r, ambient.g, ambient.b));
  float fogStart = g.GetFloat(ids().fogStart, ShaderGlobals::DEFAULT_FOG_START);
  float fogEnd = g.GetFloat(ids().fogEnd, ShaderGlobals::DEFAULT_FOG_END);
  Uniform(p.fogStart, fogStart);
  // Fog from 20 to 70 gives 1 / 50 = 0.02. The lower bound avoids a division by zero: with equal
  // start and end the scale is 10000, practically a hard edge.
  Uniform(p.fogScale, 1.0f / std::max(fogEnd - fogStart, 0.0001f));
  // Turns the stored number into a plain on or off; a missing value counts as on.
  Uniform(p.useFog, g.GetFloat(ids().useSkyFading, 1) > 0.5f ? 1.0f : 0.0f);
  SetSkyUniforms(p);
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
}

// Draws items [begin, end) in the given order and remembers the last state set, so that runs of
// items with the same mesh or material skip GL calls. It starts out assuming that culling is off
// and the camera's scissor is set, and leaves both that way.
void GlRenderer::DrawItems(const Camera& camera, const std::vector<DrawItem>& items, size_t begin,
                           size_t end) {
  if (begin >= end) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const bool skyTexture = ShaderGlobals::values().GetTexture(ids().skyTexture) != nullptr;
  const gl::Program* program = nullptr;
  // No real slot or blend state is -1, so the first item drawn sets both.
  int slot = -1;
  const Material* lastMaterial = nullptr;
  const Mesh* lastMesh = nullptr;
  gl::GlMesh* gpu = nullptr;
  int blendState = -1;
  bool clipped = false;
  // 0: both faces drawn; 1: back faces skipped; 2: the same for a mirrored model.
  int culling = 0;
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items[i];
    if (const int wanted = item.cullBack ? (item.mirrored ? 2 : 1) : 0; wanted != culling) {
      culling = wanted;
      if (culling == 0) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        // The view is left-handed: a face whose cross(b - a, c - a) points at the viewer runs
        // clockwise on screen, and the other way round under a mirroring model.
        glFrontFace(culling == 2 ? GL_CCW : GL_CW);
      }
    }
    if (item.clipped != clipped) {
      // Outside a tunnel only what its far opening shows can be seen: the rasteriser skips the rest.
      clipped = item.clipped;
      const glm::ivec4& s = clipped ? outsideScissor_ : cameraScissor_;
      glScissor(s.x, s.y, s.z, s.w);
    }
    // A mesh that could not be prepared keeps gpu null, and the items that follow with the same
    // mesh are skipped too.
    if (item.mesh != lastMesh) {
      lastMesh = item.mesh;
      gpu = gl::Prepare(*item.mesh, token_);
      if (gpu) glBindVertexArray(gpu->vao);
    }
    if (!gpu) continue;
    const Material& m = *item.material;
    if (&m != lastMaterial) {
      lastMaterial = &m;
      bool flash = m.shader() == Material::Shader::WhiteFlash;
      // A white flash ignores the material's texture, so it takes the untextured program.
      const int wanted = MeshSlot(!flash && m.mainTexture(), skyTexture);
      if (wanted != slot) {
        slot = wanted;
        program = meshPrograms_[static_cast<size_t>(slot)].get();
        glUseProgram(program->id);
        // Uniform values stay with their program, so going from slot 0 to 2 and back to 0 within
        // one pass sets the view uniforms once for each of the two.
        if (programPass_[static_cast<size_t>(slot)] != pass_) {
          programPass_[static_cast<size_t>(slot)] = pass_;
          SetViewUniforms(*program, camera);
        }
      }
      int blended = m.blended() ? 1 : 0;
      if (blended != blendState) {
        blendState = blended;
        if (blended) {
          glEnable(GL_BLEND);
          // Blended surfaces are still tested against depth but write none, so they do not hide
          // other blended items drawn after them.
          glDepthMask(GL_FALSE);
        } else {
          glDisable(GL_BLEND);
          glDepthMask(GL_TRUE);
        }
      }
      const gl::Program& p = *program;
      Uniform(p.flat, flash ? 1.0f : 0.0f);
      Uniform(p.color, m.color());
      Uniform(p.visibility, m.values().GetFloat(ids().visibility, 1));
      // Without the keyword the effect is 0 even if a value is stored; with the keyword and no
      // value it is full.
      Uniform(p.grayscale, m.IsKeywordEnabled("GRAYSCALE") ? m.values().GetFloat(ids().grayscale, 1) : 0.0f);
      if (MeshSlot(true, skyTexture) == slot) BindTexture(m.mainTexture().get(), 0);
    }
    const gl::Program& p = *program;
    if (p.model >= 0) glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (p.normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by
      // 2 along x needs its normals scaled by 0.5 there.
      glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    // GL wants a byte offset into the index buffer: first index 300 is byte 600 with 16-bit
    // indices and byte 1200 with 32-bit ones.
    size_t indexBytes = gpu->indexType == GL_UNSIGNED_INT ? 4 : 2;
    glDrawElements(GL_TRIANGLES, item.indexCount, gpu->indexType,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.firstIndex) * indexBytes));
    ++stats_.drawCalls;
    stats_.triangles += item.indexCount / 3;
  }
  if (clipped) glScissor(cameraScissor_.x, cameraScissor_.y, cameraScissor_.z, cameraScissor_.w);
  if (culling != 0) {
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
  }
  // With no vertex array bound, a later index buffer binding cannot change the last mesh's array
  // by accident.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Sets up everything the 2D batches need apart from scissor and textures. DrawScreen calls it
// again after each program change and each camera view, since the uniforms belong to one program
// and DrawCamera changes the rest.
void GlRenderer::BeginScreenState(const gl::Program& p) {
  glUseProgram(p.id);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (p.screenSize >= 0) glUniform2f(p.screenSize, static_cast<float>(width_), static_cast<float>(height_));
  if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
  glBindVertexArray(screenVao_);
}

// Draws a camera in the middle of the UI, at its batch's place in the order. It leaves 3D state
// behind, which DrawScreen then resets.
void GlRenderer::DrawUiView(const ScreenDrawList::Batch& batch) {
  Camera* camera = batch.view.get();
  if (!camera) return;
  camera->SetScreenSize(width_, height_);
  if (batch.clip) {
    // Inside a clipped list the view shows only within the clip, like the quads around it.
    const ViewRect& r = camera->rect();
    const glm::ivec4 view(static_cast<int>(r.x * static_cast<float>(width_)),
                          static_cast<int>(r.y * static_cast<float>(height_)), camera->pixelWidth(),
                          camera->pixelHeight());
    const glm::ivec2 lo = glm::max(glm::ivec2(view.x, view.y), glm::ivec2(batch.clip->x, batch.clip->y));
    const glm::ivec2 hi = glm::min(glm::ivec2(view.x + view.z, view.y + view.w),
                                   glm::ivec2(batch.clip->x + batch.clip->z, batch.clip->y + batch.clip->w));
    // With no overlap between view and clip it returns before DrawCamera, so not even a clear
    // takes place.
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    DrawCamera(*camera, glm::ivec4(lo, hi - lo));
  } else {
    DrawCamera(*camera);
  }
}

// Uploads the whole list once and then draws its batches in order, so later batches cover earlier
// ones.
void GlRenderer::DrawScreen(const ScreenDrawList& list) {
  if (list.empty()) return;
  const gl::Program* program = screenProgram_.get();
  BeginScreenState(*program);
  // Unlike the index buffer, the GL_ARRAY_BUFFER binding is not part of the vertex array and must
  // be set before the upload.
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo_);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.vertices().size() * sizeof(ScreenDrawList::Vertex)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)), list.indices().data(),
               GL_STREAM_DRAW);
  for (const ScreenDrawList::Batch& b : list.batches()) {
    if (b.view) {
      DrawUiView(b);
      BeginScreenState(*program);
      continue;
    }
    if (b.indexCount <= 0) continue;
    const Texture* texture = b.texture.get();
    // Plain colour (shapes, panels) skips the texture read altogether.
    const gl::Program* wanted = texture ? screenProgram_.get() : screenPlainProgram_.get();
    if (wanted != program) {
      program = wanted;
      BeginScreenState(*program);
    }
    if (texture) {
      const bool alpha = texture->format() == Texture::Format::Alpha8;
      // 0 is a colour texture, 1 an alpha-only one, 2 an alpha-only one that holds a distance
      // field.
      Uniform(program->alphaTexture, alpha ? (texture->distanceField() ? 2.0f : 1.0f) : 0.0f);
      BindTexture(texture, 0);
    }
    // Set one way or the other for each batch, because the batch before, or a camera view, may
    // have left a scissor on.
    if (b.clip) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.clip->x, b.clip->y, std::max(0, b.clip->z), std::max(0, b.clip->w));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(
        GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The next frame's depth clear depends on the mask being on.
  glDepthMask(GL_TRUE);
}

// Measures the frame rate on every call, even while it is hidden, then lays out the text in the
// top left corner. With no text or no font the overlay stays empty.
void GlRenderer::BuildOverlay() {
  overlay_.Clear();
  const std::int64_t now = wallClock_.NowMicros();
  // A negative time means there is no earlier frame to measure from, so the first call only notes
  // the time.
  if (lastWallMicros_ >= 0) {
    fpsMicros_ += now - lastWallMicros_;
    ++fpsFrames_;
  }
  lastWallMicros_ = now;
  // Averages over at least half a second so the number stays readable: 30 frames in 500,000
  // microseconds give 30 * 1e6 / 500,000 = 60.
  if (fpsMicros_ >= 500'000) {
    fps_ = static_cast<float>(fpsFrames_) * 1e6f / static_cast<float>(fpsMicros_);
    fpsMicros_ = 0;
    fpsFrames_ = 0;
  }
  std::string text;
  if (showFrameRate_) text = fmt::format("{:.0f} FPS", fps_);
  if (!overlayText_.empty()) text += (text.empty() ? "" : "\n") + overlayText_;
  if (text.empty()) return;
  // Grows with the frame: 1080 pixels high gives 24, and below 630 the minimum of 14 applies.
  float size = std::max(14.0f, static_cast<float>(height_) / 45.0f);
  // Tried once only, so a missing font is not looked for again on every frame.
  if (!fontTried_) {
    fontTried_ = true;
    font_ = Font::Default(32);
  }
  if (!font_) return;
  float margin = size * 0.4f;
  float lines = 1 + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
  float scale = size / font_->pixelHeight();
  float lineHeight = font_->lineHeight() * scale;
  float width = font_->MeasureText(text, size);
  // Screen y runs upwards, so the top edge is the height less the margin, and lines are taken off
  // downwards.
  glm::vec2 top(margin, static_cast<float>(height_) - margin);
  // The dark panel is added before the text so that it lies behind it, with half a margin of
  // padding on each side.
  overlay_.AddQuad({top.x - margin * 0.5f, top.y - lines * lineHeight - margin * 0.5f},
                   {top.x + width + margin * 0.5f, top.y + margin * 0.5f}, Color(0, 0, 0, 0.45f));
  // The text position is the baseline of the first line, one ascent below the top.
  overlay_.AddText(*font_, text, {top.x, top.y - font_->ascent() * scale}, size, Color::WHITE);
}

// Waits until GL has carried out all commands issued so far, which a flush would not do.
void GlRenderer::Finish() const {
  glFinish();
}

// Reads the last frame from wherever DrawFrame put it, as RGBA bytes with the bottom row first.
// Before the renderer is ready the result has the full size but is all zeros. A frame drawn into
// the window has to be read before the buffers are swapped.
std::vector<std::uint8_t> GlRenderer::ReadPixels() const {
  std::vector<std::uint8_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  if (!ready_) return pixels;
  const unsigned drawn = drewIntoWindow_ ? 0 : frameBuffer_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn);
  // Rows are packed without padding, matching the width * height * 4 bytes allocated above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, drawn);
  return pixels;
}

// Saves the last drawn frame as a PNG; false, with the reason logged, when the renderer is not
// ready or the file cannot be written.
bool GlRenderer::SaveScreenshot(const std::filesystem::path& file) {
  if (!ready_) {
    log::Error("No screenshot \"{}\": nothing has been drawn", file.string());
    return false;
  }
  std::vector<std::uint8_t> pixels = ReadPixels();
  // Our rows run bottom-up; PNG rows run top-down.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png(file.string().c_str(), width_, height_, 4, pixels.data(), width_ * 4);
  if (!ok) {
    log::Error("Cannot write the screenshot \"{}\"", file.string());
    return false;
  }
  log::Info("Screenshot written to \"{}\"", file.string());
  return true;
}

}  // namespace zeno
