#include <benchmark/benchmark.h>

#include <vector>

#include "platform/anim/char_animator.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/vehicle_animator.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

constexpr float FRAME = 1.0f / 120;

// One drawn frame of a vehicle's body riding along: rocking, rolled into a turn, carrying a seat.
void BM_VehicleBodyFrame(benchmark::State& state) {
  Engine engine;
  GameObject& root = engine.CreateObject("Vehicle");
  GameObject& model = engine.CreateObject("VehicleTransform", &root.transform());
  GameObject& seat = engine.CreateObject("Rider Seat", &root.transform());
  auto& animator = root.AddComponent<VehicleAnimator>();
  animator.Bind(&model.transform(), {&seat.transform()});
  animator.SetBool(VehicleAnimator::MOVING_BOOL, true);
  animator.SetBool(VehicleAnimator::GROUNDED_BOOL, true);
  animator.SetFloat(VehicleAnimator::SPEEDZ_FLOAT, 6);
  animator.SetFloat(VehicleAnimator::TURN_AMOUNT_FLOAT, 2);
  for (auto _ : state) {
    animator.Advance(FRAME);
    benchmark::DoNotOptimize(model.transform().localPosition());
  }
  engine.Shutdown();
}
BENCHMARK(BM_VehicleBodyFrame);

// One drawn frame of a thrown rider tumbling through the air with its limbs loose, against the same
// rider riding (the animator's usual work).
void BM_RiderFrame(benchmark::State& state) {
  const bool limp = state.range(0) != 0;
  Engine engine;
  GameObject& root = engine.CreateObject("Rider");
  auto& skeleton = root.AddComponent<PawnSkeleton>();
  skeleton.Build(PawnSkeleton::Proportions());
  auto& animator = root.AddComponent<CharAnimator>();
  animator.skeleton = &skeleton;
  animator.SetInteger(CharAnimator::POSTURE_ID_INTEGER, 7);
  animator.SetBool(CharAnimator::FLAILING_BOOL, limp);
  animator.SetBool(CharAnimator::LIMP_BOOL, limp);
  float t = 0;
  for (auto _ : state) {
    t += FRAME;
    if (t > 2) t = 0;
    root.transform().SetPositionAndRotation({0, 10 + 12 * t - 4.9f * t * t, 15 * t},
                                            math::Euler(200 * t, 0, 700 * t));
    animator.Advance(FRAME);
    benchmark::DoNotOptimize(skeleton.bones.handL->localRotation());
  }
  state.SetLabel(limp ? "limp, tumbling" : "riding");
  engine.Shutdown();
}
BENCHMARK(BM_RiderFrame)->Arg(0)->Arg(1);

}  // namespace
}  // namespace zeno
