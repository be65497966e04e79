#include "platform/render/InstanceBatch.h"

#include <utility>

namespace engine {
namespace {
struct Entry {
    int token;
    InstancedGeometry::Source source;
};
std::vector<Entry>& Sources() {
    static std::vector<Entry> s;
    return s;
}
int nextToken = 1;
}  // namespace

int InstancedGeometry::AddSource(Source source) {
    int token = nextToken++;
    Sources().push_back({token, std::move(source)});
    return token;
}

void InstancedGeometry::RemoveSource(int token) {
    std::erase_if(Sources(), [token](const Entry& e) { return e.token == token; });
}

std::size_t InstancedGeometry::sourceCount() { return Sources().size(); }

void InstancedGeometry::Collect(std::vector<InstanceBatch>& out) {
    // A source may remove itself while listing: iterate over a copy of the tokens' sources.
    std::vector<Source> snapshot;
    snapshot.reserve(Sources().size());
    for (auto& e : Sources()) snapshot.push_back(e.source);
    for (auto& s : snapshot) s(out);
}

}  // namespace engine
