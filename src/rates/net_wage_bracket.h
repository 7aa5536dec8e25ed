#pragma once
// The net-amount range of a wage bracket, shared by the calculator and the batch window when the
// employer bears the tax.

#include "platform/text/text.h"

// A wage bracket from lower below upper with rate (a fraction) and quick deduction leaves a net
// of lower - (lower rate - quick) up to upper - (upper rate - quick); true when net lies in it.
// Searching the gross bounds with a net amount would pick a rate too low just above each edge.
inline bool NetInWageBracket(double net, double lower, double upper, double rate, double quick) {
    return AtLeast(net, lower - (lower * rate - quick)) &&
           Below(net, upper - (upper * rate - quick));
}
