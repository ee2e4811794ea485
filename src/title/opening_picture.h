#pragma once

namespace olt {

struct Context;

// The opening picture: the author's line, the name, and three fields sprinkled with yellow
// pixels every 10 ms until a key is pressed (at once, in a script, once every pixel is lit).
void OpeningPicture(Context& ctx);

}  // namespace olt
