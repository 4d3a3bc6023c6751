#pragma once

namespace report {

// The order of a report's list: the digit the user pressed at the order question.
enum class ListOrder { IndexedList = 1, IdSequence = 2 };

} // namespace report
