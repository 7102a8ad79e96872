// State of the recording fake of storage/seam_view.h.
#pragma once

#include <string_view>

// The deal caption the fake GetDealCaption gives (empty at first).
void SetFakeDealCaption(std::u16string_view caption);
