// The events of a step: the record the running engine call reports into.
#include "EngineInternal.h"

namespace rk {

namespace {

// The record of the engine call running on this thread, null when it was
// given none. Only ever set for the length of one call (EventScope).
thread_local StepEvents* Current = nullptr;

} // namespace

EventScope::EventScope(StepEvents* events) : Saved(Current) {
    Current = events;
}

EventScope::~EventScope() {
    Current = Saved;
}

void Report(EventKind kind, int col, int row, CellCode object, CellCode on) {
    StepEvents* events = Current;
    if (events == nullptr) return;
    if (events->Count >= MaxStepEvents) {
        if (events->Lost < 0xffff) ++events->Lost;
        return;
    }
    StepEvent& e = events->List[events->Count++];
    e.Kind = kind;
    e.Col = static_cast<std::uint8_t>(col);
    e.Row = static_cast<std::uint8_t>(row);
    e.Object = object;
    e.On = on;
}

} // namespace rk
