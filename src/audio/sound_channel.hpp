// The channels sounds play on.
#pragma once

// Every sound plays on one channel, whose gain the player sets apart from the master volume.
enum class SoundChannel { effects, music };
