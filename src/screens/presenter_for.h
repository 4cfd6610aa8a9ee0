#pragma once

#include <memory>

#include "console/console.h"
#include "screens/presenter.h"

// The presentation a console is for: the screen reader's where the console keeps one
// running transcript, the standard one everywhere else.
std::unique_ptr<Presenter> presenterFor(Console& console);
