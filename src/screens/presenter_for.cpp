/*
 * Builds a caller-owned presenter; the screen-reader one keeps a reference to the console, which
 * must outlive it.
 */
#include "screens/presenter_for.h"

#include "screens/screen_reader_presenter.h"
#include "screens/standard_presenter.h"

std::unique_ptr<Presenter> presenterFor(Console& console) {
    if (console.runningTranscript()) {
        return std::make_unique<ScreenReaderPresenter>(console);
    }
    return std::make_unique<StandardPresenter>(console);
}
