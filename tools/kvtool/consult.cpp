#include "tools/kvtool/consult.h"

#include <ostream>

namespace kavel::kvtool {

int consult(const std::string&, std::istream&, std::ostream& out)
{
    out << ".\n";
    return 0;
}

} // namespace kavel::kvtool
