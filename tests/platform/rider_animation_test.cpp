#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/char_animator.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/show_hide_animator.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zeno {
namespace {

using Posture = RiderPoses::Posture;

// A rider standing at the origin, facing +z, posed by its animator as the race would drive it.
class Rider {
 public:
  Rider() {
    GameObject& root = engine.CreateObject("Rider");
    skeleton = &root.AddComponent<PawnSkeleton>();
    skeleton->Build(PawnSkeleton::Proportions());
    animator = &root.AddComponent<CharAnimator>();
    animator->skeleton = skeleton;
  }
  ~Rider() { engine.Shutdown(); }

  // Plays `seconds` in frames of 1/60 s.
  void Play(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60)
      animator->Advance(1.0f / 60);
  }
  glm::vec3 At(RiderBone bone) const { return skeleton->bones.Get(bone)->position(); }
  // The lowest and highest a bone goes over `seconds`, per axis.
  std::pair<glm::vec3, glm::vec3> Range(RiderBone bone, float seconds) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      animator->Advance(1.0f / 60);
      low = glm::min(low, At(bone));
      high = glm::max(high, At(bone));
    }
    return {low, high};
  }

  Engine engine;
  PawnSkeleton* skeleton = nullptr;
  CharAnimator* animator = nullptr;
};

void Ride(Rider& r, Posture posture) {
  r.animator->SetInteger(CharAnimator::POSTURE_ID_INTEGER, static_cast<int>(posture));
}

TEST(RiderAnimationTest, EachStateOfTheAnimatorPosesTheBodyItsOwnWay) {
  using B = RiderBone;
  struct Case {
    const char* name;
    std::function<void(Rider&)> drive;
    std::function<void(Rider&)> check;
  };
  const std::vector<Case> cases = {
      {"seated in a car: hips low, thighs level and forward", [](Rider& r) { Ride(r, Posture::Car); },
       [](Rider& r) {
         EXPECT_LT(r.At(B::Belly).y, 0.3f);
         EXPECT_NEAR(r.At(B::LegL).y, r.At(B::Belly).y, 0.12f);
         EXPECT_GT(r.At(B::LegL).z, r.At(B::Belly).z + 0.3f);
       }},
      {"skating: standing tall, sideways, feet apart along the board",
       [](Rider& r) { Ride(r, Posture::Skating); },
       [](Rider& r) {
         EXPECT_GT(r.At(B::HeadCenter).y, 1.6f);
         EXPECT_GT(std::abs(r.At(B::FootL).z - r.At(B::FootR).z), 0.25f);
       }},
      {"running: the feet swing back and forth", [](Rider& r) { Ride(r, Posture::Running); },
       [](Rider& r) {
         auto [low, high] = r.Range(B::FootL, 1.5f);
         EXPECT_GT(high.z - low.z, 0.4f);
       }},
      {"flipping: knees pulled above the hips",
       [](Rider& r) {
         Ride(r, Posture::Skating);
         r.animator->SetBool(CharAnimator::FLIPPING_BOOL, true);
       },
       [](Rider& r) {
         EXPECT_GT(r.At(B::LegL).y, r.At(B::Belly).y);
         EXPECT_GT(r.At(B::LegR).y, r.At(B::Belly).y);
       }},
      {"flailing: the hands windmill over the shoulders",
       [](Rider& r) {
         Ride(r, Posture::Skating);
         r.animator->SetBool(CharAnimator::FLAILING_BOOL, true);
       },
       [](Rider& r) {
         auto [low, high] = r.Range(B::HandL, 0.8f);
         EXPECT_GT(high.y, r.At(B::Chest).y);
         EXPECT_GT(glm::distance(low, high), 0.5f);
       }},
      {"winning with the cheer: both hands above the head",
       [](Rider& r) {
         Ride(r, Posture::Skating);
         r.animator->SetInteger(CharAnimator::EMOTE_ID_INTEGER, 0);
         r.animator->SetTrigger(CharAnimator::WIN_TRIGGER);
       },
       [](Rider& r) {
         EXPECT_EQ(r.animator->state(), CharAnimator::State::Winning);
         EXPECT_GT(r.At(B::HandL).y, r.At(B::HeadCenter).y);
         EXPECT_GT(r.At(B::HandR).y, r.At(B::HeadCenter).y);
       }},
      {"winning while seated: the hands go up, the legs stay on the seat",
       [](Rider& r) {
         Ride(r, Posture::Car);
         r.animator->SetTrigger(CharAnimator::WIN_TRIGGER);
       },
       [](Rider& r) {
         EXPECT_GT(r.At(B::HandR).y, r.At(B::HeadCenter).y);
         EXPECT_NEAR(r.At(B::LegL).y, r.At(B::Belly).y, 0.12f);
       }},
      {"losing: the head hangs forward",
       [](Rider& r) {
         Ride(r, Posture::Skating);
         r.animator->SetInteger(CharAnimator::EMOTE_ID_INTEGER, 0);
         r.animator->SetTrigger(CharAnimator::LOSE_TRIGGER);
       },
       [](Rider& r) {
         EXPECT_EQ(r.animator->state(), CharAnimator::State::Losing);
         const glm::vec3 face = r.At(B::HeadCenter) - r.At(B::Head);
         EXPECT_LT(face.y, 0.8f * glm::length(face));
       }},
      {"reset after a win: back to riding, hands below the head",
       [](Rider& r) {
         Ride(r, Posture::Skating);
         r.animator->SetTrigger(CharAnimator::WIN_TRIGGER);
         r.Play(1);
         r.animator->SetTrigger(CharAnimator::RESET_TRIGGER);
       },
       [](Rider& r) {
         EXPECT_EQ(r.animator->state(), CharAnimator::State::Riding);
         EXPECT_LT(r.At(B::HandL).y, r.At(B::HeadCenter).y);
         EXPECT_LT(r.At(B::HandR).y, r.At(B::HeadCenter).y);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rider rider;
    c.drive(rider);
    rider.Play(1.5f);
    c.check(rider);
  }
}

TEST(RiderAnimationTest, ALandingDipsTheHipsAndPassesWhileTheParametersStayAsTheRaceSetThem) {
  Rider rider;
  Ride(rider, Posture::Skating);
  rider.Play(1);
  const float standing = rider.At(RiderBone::Belly).y;
  rider.animator->SetTrigger(CharAnimator::LANDING_TRIGGER);
  rider.Play(CharAnimator::LANDING_TIME / 2);
  EXPECT_LT(rider.At(RiderBone::Belly).y, standing - 0.05f);
  rider.Play(1);
  EXPECT_NEAR(rider.At(RiderBone::Belly).y, standing, 0.05f);
  // Playing reads the triggers without using them up: what the race fired stays countable.
  EXPECT_EQ(rider.animator->TriggerCount(CharAnimator::LANDING_TRIGGER), 1);
}

TEST(RiderAnimationTest, ThePrizeCrownPopsInAndIsGoneBeforeItsObjectIsHidden) {
  Engine engine;
  auto& crown = engine.CreateObject("Crown").AddComponent<ShowHideAnimator>();
  crown.SetTrigger(ShowHideAnimator::ENABLE_TRIGGER);
  float most = 0;
  for (float t = 0; t < ShowHideAnimator::POP_TIME * 2; t += 1.0f / 60) {
    crown.Advance(1.0f / 60);
    most = std::max(most, crown.scale());
  }
  EXPECT_GT(most, 1.1f) << "no pop";
  EXPECT_FLOAT_EQ(crown.scale(), 1);
  // The pawn hides the object a quarter second after "Disable": by then it has shrunk away.
  crown.SetTrigger(ShowHideAnimator::DISABLE_TRIGGER);
  for (float t = 0; t < 0.25f; t += 1.0f / 60)
    crown.Advance(1.0f / 60);
  EXPECT_EQ(crown.scale(), 0);
  engine.Shutdown();
}

}  // namespace
}  // namespace zeno
