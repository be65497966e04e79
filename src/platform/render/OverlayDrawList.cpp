#include "platform/render/OverlayDrawList.h"

#include <algorithm>

namespace engine {
namespace {
struct Entry {
    int token, order;
    Overlay::Builder builder;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> e;
    return e;
}
int nextToken = 1;
}  // namespace

int Overlay::AddBuilder(int order, Builder builder) {
    int token = nextToken++;
    Entries().push_back({token, order, std::move(builder)});
    std::stable_sort(Entries().begin(), Entries().end(), [](auto& a, auto& b) { return a.order < b.order; });
    return token;
}

void Overlay::RemoveBuilder(int token) {
    std::erase_if(Entries(), [token](auto& e) { return e.token == token; });
}

void Overlay::Build(OverlayDrawList& list) {
    list.Clear();
    for (auto& e : Entries()) e.builder(list);
}

}  // namespace engine
