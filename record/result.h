#pragma once

namespace quorvane {

// The winner of one hand. A tie has no entry, so these are the only two
// values a result can take: the underlying bool leaves no room for a third.
enum class Result : bool { Banker, Player };

// The one-character code that names a result in shapes and count texts.
constexpr char code(Result result)
{
    return result == Result::Banker ? 'B' : 'P';
}

} // namespace quorvane
