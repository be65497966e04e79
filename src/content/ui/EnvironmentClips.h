#pragma once
// The try screen's environment previews: short looping clips painted in code, a city street
// with its skyline, a shore with rolling waves and a sky of drifting clouds. Each frame is
// painted, at half the size the scenes are laid out at, the first time it is shown.
namespace game {
class VideoClip;
}

namespace content::environment_clips {

game::VideoClip* City();
game::VideoClip* Shore();
game::VideoClip* Sky();

}  // namespace content::environment_clips
