#pragma once

// What a finger needs of the windows laid out for a touch screen, in logical pixels.
namespace fingerTarget {

// A control's least height: 44, as touch platforms ask.
inline constexpr int height = 44;
// The smallest text.
inline constexpr int textHeight = 14;

} // namespace fingerTarget
