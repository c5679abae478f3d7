/*
 * Keeps sounds, effects and plain objects for reuse and creates another when none of the wanted
 * kind is free. One free list holds all kinds: GetObject searches it by kind and marks the find as
 * handed out, the Get methods then initialise it, and ReturnObject clears the mark, hides the
 * object and lists it again. A second list records what was created, for CountOf. Both hold Refs,
 * which read as null once their object is destroyed.
 */
#include "effects/object_pooling.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace zeno {

void ObjectPooling::OnCreated() {
  OfferService<ObjectPooling>(*this);
  OfferService<PooledSoundSource>(*this);
  availableObjects.clear();
  basicParent = MakeHolder("BasicObjects");
  audioParent = MakeHolder("AudioObjects");
  effectParent = MakeHolder("EffectObjects");
  // Only sounds and effects are made ahead; the first basic object is created when one is asked
  // for.
  for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i)
    CreateObject<AudioPooledObject>(AUDIO_OBJECT_NAME, audioParent);
  for (int i = 0; i < AMOUNT_OF_PRECREATED_OBJECTS; ++i)
    CreateObject<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent);
}

GameObject* ObjectPooling::MakeHolder(std::string_view name) {
  GameObject& holder = engine().CreateObject(std::string(name));
  holder.transform().SetParent(&transform(), false);
  return &holder;
}

template <class T>
T* ObjectPooling::CreateObject(std::string_view objectName, GameObject* parent) {
  GameObject& object = engine().CreateObject(std::string(objectName));
  T& pooled = object.AddComponent<T>();
  object.transform().SetParent(parent ? &parent->transform() : &transform(), false);
  // The new object goes to the end of the free list, where GetObject expects it, so an OnCreate
  // must not add or take entries.
  availableObjects.emplace_back(&pooled);
  all_.emplace_back(&pooled);
  pooled.OnCreate();
  return &pooled;
}

// Takes the first free object of the kind and leaves the others in order: from audio, effect,
// audio, a request for an effect takes the second entry.
template <class T>
T* ObjectPooling::GetObject(std::string_view objectName, GameObject* parent) {
  T* found = nullptr;
  for (auto it = availableObjects.begin(); it != availableObjects.end();) {
    PooledObject* candidate = it->get();
    if (candidate == nullptr) {
      // Its object was destroyed while free: drop the entry, or every later request would stop at it.
      it = availableObjects.erase(it);
      continue;
    }
    if (candidate->kind() == T::KIND) {
      // The kind was compared just above, so the cast holds as long as each class passes its own
      // KIND to the base.
      found = static_cast<T*>(candidate);
      availableObjects.erase(it);
      break;
    }
    ++it;
  }
  if (found == nullptr) {
    found = CreateObject<T>(objectName, parent);
    // CreateObject listed the new object as free; its entry must go, or the next request would get
    // the same object.
    availableObjects.pop_back();
  }
  // Set for found and new objects alike, since ReturnObject refuses one without this mark.
  found->handedOut_ = true;
  return found;
}

AudioPooledObject* ObjectPooling::GetAudioObject(
    const AudioPooledObject::PooledObjectAudioSettings& settings) {
  AudioPooledObject* object = GetObject<AudioPooledObject>(AUDIO_OBJECT_NAME, audioParent);
  object->Initialize(&settings);
  return object;
}

GameSound* ObjectPooling::PlayPooled(const Request& request) {
  AudioPooledObject::PooledObjectAudioSettings settings;
  settings.position = request.position;
  settings.enabled = true;
  settings.spatialBlend = request.spatialBlend;
  settings.loop = request.loop;
  settings.audioSettings.pitch = request.pitch;
  settings.audioSettings.audioClip = request.clip;
  AudioPooledObject* object = GetAudioObject(settings);
  AudioSource& source = object->audioSource();
  // Volume and mixer group are not part of the settings, so they are set here, before the sound
  // starts.
  source.SetVolume(request.volume);
  source.SetOutputAudioMixerGroup(request.output);
  object->Play();
  // For a looping request this schedules nothing, and the object stays handed out.
  object->ReturnAfterUsed(request.useTimeScale);
  return object->gameSound;
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(const Template& original, const glm::vec3& position,
                                                       const glm::quat& rotation) {
  GameEffectPooledObject* object = GetObject<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent);
  object->Initialize(original, position, rotation);
  return object;
}

GameEffectPooledObject* ObjectPooling::GetEffectObject(
    const GameEffectPooledObject::PooledObjectGameEffectSettings& settings) {
  GameEffectPooledObject* object = GetObject<GameEffectPooledObject>(EFFECT_OBJECT_NAME, effectParent);
  object->Initialize(settings);
  return object;
}

BasicPooledObject* ObjectPooling::GetBasicObject(const PooledObject::PooledObjectSettings& settings) {
  BasicPooledObject* object = GetObject<BasicPooledObject>(BASIC_OBJECT_NAME, basicParent);
  object->Initialize(settings);
  return object;
}

void ObjectPooling::ReturnObject(PooledObject& pooledObject) {
  if (!pooledObject.handedOut_) {
    // Returned twice: taking it back again would hand one object to two users.
    log::Debug("Pooled object {} was returned twice", pooledObject.gameObject().name());
    return;
  }
  // Cleared before OnReturn, so that a nested return of the same object is caught as a second one.
  pooledObject.handedOut_ = false;
  pooledObject.gameObject().SetActive(false);
  pooledObject.OnReturn();
  // Listed last, so that nothing set off by hiding it or by OnReturn can be handed this object
  // while it is being put away.
  availableObjects.emplace_back(&pooledObject);
}

void ObjectPooling::ReturnObject(PooledObject& pooledObject, float seconds, bool useTimeScale) {
  StartSequence(ReturnLater(Ref<PooledObject>(&pooledObject), seconds, useTimeScale));
}

Task ObjectPooling::ReturnLater(Ref<PooledObject> pooledObject, float seconds, bool useTimeScale) {
  if (useTimeScale)
    co_await Wait::Seconds(seconds);
  else
    co_await Wait::RealSeconds(seconds);
  // The object may have been destroyed during the wait; the Ref then gives null and nothing is
  // returned.
  if (PooledObject* object = pooledObject.get()) ReturnObject(*object);
}

int ObjectPooling::CountOf(PooledObject::Kind kind) const {
  // Counts free and handed-out objects alike. Entries of destroyed objects stay in the list, so
  // the null test leaves them out.
  return static_cast<int>(std::count_if(
      all_.begin(), all_.end(), [kind](const Ref<PooledObject>& p) { return p && p->kind() == kind; }));
}

}  // namespace zeno
