/*
 * Keeps a registry of named builders and the trees they made. TryGet runs the builder when no
 * built tree is found, with the world's creation scene switched to template storage meanwhile, and
 * later calls return the same tree. Release and ReleaseUnused destroy trees but keep the
 * registrations, so a later request builds again.
 */
#include "platform/core/Templates.h"

#include <map>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {
namespace {
struct Entry {
    Templates::Builder builder;
    Ref<GameObject> built;
    bool building = false;
    Templates::Residency residency = Templates::Residency::KeptOnceBuilt;
    bool askedThisRound = false;
};
// A function-local static exists from its first use, so other static initialisers can register;
// std::less<> allows lookup by string_view without making a string.
std::map<std::string, Entry, std::less<>>& Map() {
    static std::map<std::string, Entry, std::less<>> m;
    return m;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder, Residency residency) {
    Map()[name] = Entry{std::move(builder), {}, false, residency, false};
}

bool Templates::Has(std::string_view name) { return Map().find(name) != Map().end(); }

bool Templates::IsBuilt(std::string_view name) {
    auto it = Map().find(name);
    return it != Map().end() && it->second.built.get() != nullptr;
}

GameObject* Templates::TryGet(std::string_view name) {
    auto it = Map().find(name);
    if (it == Map().end()) return nullptr;
    // Map references survive insertions, so this one stays valid if the builder requests or
    // registers other templates.
    Entry& e = it->second;
    e.askedThisRound = true;
    if (GameObject* g = e.built.get()) return g;
    // Reached when a builder asks, directly or through other templates, for the tree it is still
    // building.
    if (e.building) throw std::runtime_error("template '" + std::string(name) + "' contains itself");
    World& w = World::Get();
    Scene* previous = w.creationScene();
    w.SetCreationScene(w.templateScene());
    e.building = true;
    GameObject* root = nullptr;
    try {
        root = e.builder();
    } catch (...) {
        // Both are restored before rethrowing, so a later request can try again.
        e.building = false;
        w.SetCreationScene(previous);
        throw;
    }
    e.building = false;
    w.SetCreationScene(previous);
    if (root) root->name = std::string(name);
    // A null root counts as not built, so the next request runs the builder again.
    e.built = root;
    return root;
}

GameObject* Templates::Get(std::string_view name) {
    if (!Has(name)) throw std::runtime_error("no template named '" + std::string(name) + "'");
    return TryGet(name);
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : Map()) out.push_back(n);
    return out;
}

void Templates::Release(std::string_view name) {
    auto it = Map().find(name);
    if (it == Map().end()) return;
    if (GameObject* g = it->second.built.get()) Object::Destroy(g);
    it->second.built = nullptr;
}

void Templates::ReleaseUnused() {
    for (auto& [name, e] : Map()) {
        if (e.residency == Residency::ReleasedWhenUnused && !e.askedThisRound && !e.building) {
            if (GameObject* g = e.built.get()) Object::Destroy(g);
            e.built = nullptr;
        }
        // A tree requested in this round survives this sweep and goes at the next one unless it is
        // asked for again.
        e.askedThisRound = false;
    }
}

void Templates::ClearBuilt() {
    // Only drops the references; the trees are not destroyed here.
    for (auto& [n, e] : Map()) e.built = nullptr;
}

}  // namespace engine
