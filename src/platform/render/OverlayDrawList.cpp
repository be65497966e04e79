/*
 * Keeps one program-wide list of overlay builders sorted by order and runs them all into a freshly
 * cleared draw list; the token from AddBuilder is what removes a builder again.
 */
#include "platform/render/OverlayDrawList.h"

#include <algorithm>

namespace engine {
namespace {
struct OverlayEntry {
    int token, order;
    Overlay::Builder builder;
};
std::vector<OverlayEntry>& OverlayEntries() {
    static std::vector<OverlayEntry> e;
    return e;
}
int nextOverlayToken = 1;
}  // namespace

int Overlay::AddBuilder(int order, Builder builder) {
    int token = nextOverlayToken++;
    OverlayEntries().push_back({token, order, std::move(builder)});
    // Stable, so builders with the same order stay in the sequence they were added.
    std::stable_sort(OverlayEntries().begin(), OverlayEntries().end(),
                     [](auto& a, auto& b) { return a.order < b.order; });
    return token;
}

void Overlay::RemoveBuilder(int token) {
    std::erase_if(OverlayEntries(), [token](auto& e) { return e.token == token; });
}

void Overlay::Build(OverlayDrawList& list) {
    list.Clear();
    for (auto& e : OverlayEntries()) e.builder(list);
}

}  // namespace engine
