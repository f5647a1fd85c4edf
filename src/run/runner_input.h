#pragma once
// RunnerInput: the base of the flick reader (スマホフリック) that sits beside the runner. The runner
// switches it off when the run is lost and a continue switches it on again; it finds it as the
// component of this type on its own object.

#include "engine/core/behaviour.h"

namespace run {

class RunnerInput : public engine::Behaviour {};

}  // namespace run
