#pragma once
// The match-3 scenes' sound: the effects player of the scene, the run's music player, and the
// "audio" section of the dump.
namespace engine {
class Driver;
}

namespace Glintfield::Scenes {

// Puts an effects player into the scene being built, and the music player when the run has none.
void PlaceSoundPlayers();
void RegisterSoundDump(engine::Driver& driver);

}  // namespace Glintfield::Scenes
