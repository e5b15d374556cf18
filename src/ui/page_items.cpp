// An item's edit as the page's outcome.
#include "ui/page_items.hpp"

void track(PageOutcome& outcome, bool changed, bool continuous) {
    outcome.changed = outcome.changed || changed;
    const bool over = continuous ? ImGui::IsItemDeactivatedAfterEdit() : changed;
    outcome.done = outcome.done || over;
}
