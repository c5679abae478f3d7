#pragma once

namespace zeno {

// Whether anyone sees this run's frames. The devices that draw them (the window, the page) offer
// `DrawnFrames` on the scene context while they are installed; headless nobody does, and the null
// version answers that nothing is drawn. Looks that only show (poses, labels, wheel spin, trails,
// particles, the layout of widgets nobody sees) are skipped where nothing draws; whatever the race,
// its rules, the menus or the saves read is made either way, so a race plays the same with and
// without frames.
//
//   if (!Service<FrameDrawing>().drawsFrames()) return;  // in a component
//   engine.context().Get<FrameDrawing>().drawsFrames()    // elsewhere
class FrameDrawing {
 public:
  virtual ~FrameDrawing() = default;
  virtual bool drawsFrames() const { return false; }
};

// What a device that draws its frames offers.
class DrawnFrames final : public FrameDrawing {
 public:
  bool drawsFrames() const override { return true; }
};

}  // namespace zeno
