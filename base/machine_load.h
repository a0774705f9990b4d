// How busy the machine is, for a job that sizes its threads by the cores left to it.
#pragma once

#include <string_view>

namespace base {

// The threads other than the caller that run or wait for a core right now (the fourth field
// of /proc/loadavg, "running/existing", less the caller); -1 when that cannot be read.
int other_runnable_threads();

// The same from the text of /proc/loadavg; -1 when the text has no such field.
int other_runnable_threads(std::string_view loadavg);

}  // namespace base
