#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/char_animator.h"
#include "platform/anim/pawn_skeleton.h"
#include "platform/anim/show_hide_animator.h"
#include "platform/math/mathf.h"
#include "platform/math/rotation.h"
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

// Where `bone`'s child lies as seen from `bone`: the way its stick points in its own space.
glm::vec3 StickOf(const Rider& r, RiderBone bone, RiderBone child) {
  const Transform& b = *r.skeleton->bones.Get(bone);
  return glm::inverse(b.rotation()) * (r.At(child) - b.position());
}

TEST(RiderAnimationTest, AThrownRiderGoesLimpFlungByItsSpinDrapedWhenItLiesAndRidesAtOnceWhenSeated) {
  using B = RiderBone;
  Rider rider;
  Ride(rider, Posture::Skating);
  rider.animator->SetBool(CharAnimator::FLAILING_BOOL, true);
  rider.animator->SetBool(CharAnimator::LIMP_BOOL, true);
  Transform& body = rider.skeleton->transform();
  // Elbows and knees bend only their own way, whatever the tumble.
  const auto jointsHold = [&](const char* when) {
    for (B knee : {B::LegL, B::LegR})
      EXPECT_LT(StickOf(rider, knee, knee == B::LegL ? B::FootL : B::FootR).z, 1e-3f)
          << when << ": a knee bent forward";
    for (B elbow : {B::ForearmL, B::ForearmR})
      EXPECT_GT(StickOf(rider, elbow, elbow == B::ForearmL ? B::HandL : B::HandR).z, -1e-3f)
          << when << ": an elbow bent back";
  };

  // Flying and spinning about its forward axis: the spin flings the arms out straight.
  float reach = 0;
  int frames = 0;
  for (float t = 0; t < 1; t += 1.0f / 60, ++frames) {
    body.SetPositionAndRotation({0, 10 + 12 * t - 4.9f * t * t, 15 * t},
                                math::Euler(0, 0, 12 * t * math::RAD2DEG));
    rider.animator->Advance(1.0f / 60);
    // How far the hands swing from the axis of the spin, through the hips along the body's forward.
    const glm::vec3 hand = glm::inverse(body.rotation()) * (rider.At(B::HandL) - rider.At(B::Belly));
    if (t > 0.5f) reach += glm::length(glm::vec2(hand.x, hand.y));
    jointsHold("spinning");
  }
  // Straight out is about 1.3 m from the axis; the flailing pose alone keeps them near 1 m.
  EXPECT_GT(reach / static_cast<float>(frames / 2), 1.2f) << "the spin did not fling the arms out";

  // Lying still on its back: the limbs sink with gravity and rest on the ground beneath the torso.
  body.SetPositionAndRotation({0, 0.2f, 15}, math::Euler(-90, 0, 0));
  rider.Play(3);
  jointsHold("lying");
  const float chest = rider.At(B::Chest).y;
  for (B hand : {B::HandL, B::HandR}) {
    EXPECT_LT(rider.At(hand).y, chest - 0.04f) << "an arm stands up off the ground";
    EXPECT_GT(rider.At(hand).y, rider.At(B::Belly).y - 0.2f) << "an arm sank through the ground";
  }

  // Seated again it rides at once, as a rider that flailed as long but never fell would.
  Rider twin;
  Ride(twin, Posture::Skating);
  twin.animator->SetBool(CharAnimator::FLAILING_BOOL, true);
  twin.Play(1);
  twin.Play(3);
  for (Rider* r : {&rider, &twin}) {
    r->animator->SetBool(CharAnimator::FLAILING_BOOL, false);
    r->animator->SetBool(CharAnimator::LIMP_BOOL, false);
    r->skeleton->transform().SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
    r->Play(1.0f / 60);
  }
  for (B bone : {B::ArmL, B::ForearmR, B::ThighL, B::LegR, B::Head})
    EXPECT_GT(std::abs(glm::dot(rider.skeleton->bones.Get(bone)->localRotation(),
                                twin.skeleton->bones.Get(bone)->localRotation())),
              0.9999f)
        << PawnSkeleton::BoneName(bone);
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
