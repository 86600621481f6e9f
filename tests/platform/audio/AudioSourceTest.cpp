/*
 * Drives an audio source component inside a running engine with the silent backend, checking that
 * its calls reach the audio system and that its voices end with its object.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/AllEngine.h"

using namespace engine;

TEST(AudioSourceComponent, PlaysThroughTheServiceAndStopsWithItsObject) {
    Engine e;
    auto& audio = e.AddModule<AudioModule>(AudioBackendKind::Null).system();
    auto* src = GameObject::Create("Music")->AddComponent<AudioSource>();
    src->SetClipByName("click");
    src->set_loop(true);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(src->clip());
    src->PlayOneShot(src->clip());
    // One Play and two one-shots make three entries.
    EXPECT_EQ(audio.PlayedLog().size(), 3u);
    e.RunFrames(120);  // a looping voice keeps going with game time
    EXPECT_TRUE(src->isPlaying());
    Destroy(src->gameObject());
    // Destruction takes effect during a frame, so one has to run.
    e.RunFrames(1);
    EXPECT_EQ(audio.ActiveVoices(), 0u);
}
