// The event bindings of RateTableWindow: one line per (control, event, handler).

#include "rate_editor/rate_editor.h"

// An empty control name binds an event of the window itself. The four radios have a handler each,
// though all four do the same: reload the grid through ShowRateTable for the radio now checked.
WindowTemplate RateTableWindowTemplate() {
    return {"RateTableWindow",
            {
                {"", "Created", OnRateWindowCreated},
                {"", "QueryClose", OnRateWindowQueryClose},
                {"单选框个税", "Click", OnIncomeTaxRadioClick},
                {"单选框劳务前", "Click", OnLabourBeforeRadioClick},
                {"单选框劳务后", "Click", OnLabourAfterRadioClick},
                {"单选框稿酬税表", "Click", OnRoyaltyTableRadioClick},
                {"超级按钮税率保存", "Click", OnRateSaveClick},
                {"超级按钮1", "Click", OnRestoreDefaultsClick},
            }};
}
