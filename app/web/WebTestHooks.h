#pragma once

namespace engine {
class GameRunner;
}

// What the browser test reads of a running game. The page has these functions only in the
// test build (preset web-test); elsewhere Attach and RecordFrame only keep their numbers.
namespace web {

// The game whose scene the hooks read.
void Attach(engine::GameRunner& runner);
// How long a frame's work (input, step, drawing) took, in milliseconds.
void RecordFrame(double milliseconds);

}  // namespace web
