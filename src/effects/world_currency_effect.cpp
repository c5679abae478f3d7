/*
 * Runs one coroutine per gem: a hand-computed burst with bounces in the emitter's local space,
 * then a short arc to the player, then the reward. All gems draw from one random stream, and
 * inFlight_ counts those still on their way. The gem is held through a Ref and checked after each
 * wait, because it may be destroyed between frames.
 */
#include "effects/world_currency_effect.h"

#include "platform/math/rotation.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "racers/player.h"
#include "racers/race_sound_requests.h"
#include "registry/resource_manager.h"
#include "registry/the.h"
#include "session/game_logic.h"

namespace zeno {
namespace {

// Points outside the unit sphere are thrown away so that directions do not crowd towards the
// cube's corners, and points near zero because they cannot be normalised. After eight misses it
// settles for straight up.
glm::vec3 RandomUnit(RandomStream& random) {
  for (int tries = 0; tries < 8; ++tries) {
    glm::vec3 v(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    float length = glm::length(v);
    if (length > 0.001f && length <= 1) return v / length;
  }
  return {0, 1, 0};
}

}  // namespace

void WorldCurrencyEffect::Spawn(int amount) {
  // Nothing asked, nothing given: a zero amount makes and credits no gem.
  for (int i = 0; i < amount; ++i)
    StartSequence(CurrencyObjectSequence(i == amount - 1));
}

Task WorldCurrencyEffect::CurrencyObjectSequence(bool saveGemCount) {
  if (!currencyObjectTemplate) co_return;
  ++inFlight_;
  const float lifeEnd = Time::time() + random_.Range(1.5f, 2.0f);
  const glm::quat turn = transform().rotation();
  GameObject& gem = currencyObjectTemplate->Instantiate(transform().position() + turn * glm::vec3(0, 1, 0),
                                                        turn, &transform());
  gem.SetActive(true);
  Ref<GameObject> copy(&gem);
  glm::vec3 position(0, 1, 0);
  const float a = random_.Range(0.0f, glm::two_pi<float>());
  const float speed = random_.Range(6.0f, 10.0f);
  glm::vec3 velocity(std::cos(a) * speed, random_.Range(20.0f, 30.0f), std::sin(a) * speed);
  glm::vec3 axis = RandomUnit(random_);
  float spin = random_.Range(3.0f, 7.0f);
  glm::quat rotation =
      math::Euler(random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f), random_.Range(0.0f, 360.0f));
  const float gravity = engine().Get<PhysicsWorld>() ? engine().Get<PhysicsWorld>()->gravity().y : -9.81f;
  while (Time::time() < lifeEnd) {
    co_await Wait::NextFrame();
    if (!copy) break;
    const float dt = Time::deltaTime();
    velocity.z += dt * 15;
    velocity.y += gravity * dt;
    position += velocity * dt;
    if (position.y < 0) {
      position.y = 0;
      // The upward speed is set afresh whatever the fall was, while the sideways speed halves: an
      // x speed of 8 is 4 after one bounce and 2 after the next.
      velocity = {velocity.x * 0.5f, BOUNCE_SPEED, velocity.z * 0.5f};
      axis = RandomUnit(random_);
      spin = random_.Range(5.0f, 10.0f);
    }
    spin += spin * -1.5f * dt;
    rotation = rotation * math::Euler(axis * spin);
    copy->transform().SetLocalPosition(position);
    copy->transform().SetLocalRotation(rotation);
  }
  Player* player = The::player.get();
  if (copy && player && player->pathSpace) {
    copy->transform().SetParent(transform().parent(), true);
    const glm::vec3 start = copy->transform().localPosition();
    for (float t = 0; t < 1;) {
      co_await Wait::NextFrame();
      if (!copy || !The::player) break;
      // At 4 per second the flight takes about a quarter of a second. The last step can pass 1,
      // hence the clamp in the mix below; the target is worked out each frame because the player
      // keeps moving.
      t += Time::deltaTime() * 4;
      const Transform& space = *player->pathSpace;
      glm::vec3 target = space.InverseTransformPoint(player->transform().position()) +
                         space.InverseTransformDirection(player->transform().up());
      copy->transform().SetLocalPosition(glm::mix(start, target, std::min(t, 1.0f)) +
                                         glm::vec3(0, std::sin(t * glm::pi<float>()) * 3.5f, 0));
    }
  }
  // Counted down before the early return, so a gem destroyed on the way, which earns nothing, does
  // not stay in the count.
  --inFlight_;
  if (!copy) co_return;
  const glm::vec3 at = copy->transform().position();
  copy->SetActive(false);
  if (ResourceManager* resources = The::resources.get(); resources && resources->effects.gemCollect)
    resources->effects.gemCollect->Instantiate(at, glm::quat(1, 0, 0, 0));
  Service<RaceSoundRequests>().PlaySound("collectGem", at, false);
  GameLogic::AddCurrency(CurrencyType::Gems, 1, true, saveGemCount);
}

}  // namespace zeno
