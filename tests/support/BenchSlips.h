#pragma once
#include "screens/slips/SlipStore.h"
#include <QList>

// The slip the benchmarks save as a desk would: ten balanced lines on an
// account whose rules list items, with a value for each of the first three
// (a plain account without required items when the chart has none such).
namespace BenchSlips {

QList<SlipLine> tenLines();

}  // namespace BenchSlips
