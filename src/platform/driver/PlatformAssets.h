#pragma once
// Connects the asset sources to the renderer: sprites by name come from picture files in the
// asset folders first (so a designer can replace one), then from the game's own art.
namespace engine {
void InstallAssetProviders();
}
