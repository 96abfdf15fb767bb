/*
 * Keeps one process-wide hook in a function-local static and calls it at each named step while
 * set.
 */
#include "base/transicoes.hpp"

#include <utility>

namespace velt {

namespace {
GanchoTransicao& gancho() {
    static GanchoTransicao g;
    return g;
}
}  // namespace

// Returns the previous hook so a test can restore it.
GanchoTransicao DefineGanchoTransicao(GanchoTransicao g) { return std::exchange(gancho(), std::move(g)); }

void PassaTransicao(const std::string& etapa) {
    if (gancho()) gancho()(etapa);
}

}  // namespace velt
