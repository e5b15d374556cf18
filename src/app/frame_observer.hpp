// A look into the game's frame from outside it: the timedemo's stopwatch and frame shots hang
// on these points, so it times and pictures the very frame the game loop runs.
#pragma once

class FrameObserver {
  public:
    virtual ~FrameObserver() = default;

    virtual void simulated() {} // the restart step, game update and physics are done
    virtual void drawn() {}     // the picture is complete and not yet shown
    virtual void presented() {} // the picture is shown and the next one cleared
};
