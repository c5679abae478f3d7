/*
 * Plays sounds from the pool: the source and its GameSound are added once, at creation, and each
 * hand-out only sets them up again. Initialize comes first, then Play, then ReturnAfterUsed, which
 * reads the source's loop flag and clip.
 */
#include "effects/audio_pooled_object.h"

#include "effects/object_pooling.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"

namespace zeno {

void AudioPooledObject::OnCreate() {
  PooledObject::OnCreate();
  source_ = &gameObject().AddComponent<AudioSource>();
  gameSound = &gameObject().AddComponent<GameSound>();
  gameSound->source = source_;
  // The object is reused, so it must outlive its sound.
  gameSound->destroyAfterPlayed = false;
}

void AudioPooledObject::Initialize(const PooledObjectAudioSettings* settings) {
  if (settings == nullptr) {
    log::Error("Audio settings got invalid settings");
    return;
  }
  PooledObject::Initialize(*settings);
  gameSound->Initialize(settings->audioSettings);
  source_->SetLoop(settings->loop);
  source_->SetSpatialBlend(settings->spatialBlend);
}

void AudioPooledObject::Play() {
  source_->Play();
}

void AudioPooledObject::ReturnAfterUsed(bool useTimeScale) {
  if (source_->loop()) return;
  ObjectPooling* pool = context().Find<ObjectPooling>();
  if (pool == nullptr) return;
  // Without a clip the length is 0, and the return still takes the timed path.
  const float length = source_->clip() ? source_->clip()->length() : 0.0f;
  pool->ReturnObject(*this, length, useTimeScale);
}

}  // namespace zeno
