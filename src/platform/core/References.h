#pragma once
// How Instantiate finds the references inside a copied tree: every component declares its
// reference fields (Refs, callbacks, containers and structs of them) in one line,
//   ENGINE_REFERENCES(BaseClass, target, onClick, entries)
// and the copy's declared references that point into the source tree are pointed at the copy.
// A struct held in a component declares its own with ENGINE_FIELD_REFERENCES(a, b).
// Debug builds check the declarations: a Ref or Callback copied along with a component that
// still points into the source tree after the remap fails the Instantiate (CloneAudit).
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class ReferenceVisitor {
public:
    virtual ~ReferenceVisitor() = default;
    // Sees the target id of one reference (0 when unset) and may change it.
    virtual void Id(ObjectId& id) = 0;

    template <class... Fields>
    void operator()(Fields&... fields) {
        (Visit(fields), ...);
    }

private:
    template <class T>
    void Visit(Ref<T>& r) {
        Id(r.id_);
    }
    template <class T>
    requires requires(T& t, ReferenceVisitor& v) { t.VisitReferences(v); }
    void Visit(T& t) { t.VisitReferences(*this); }
    template <class T, class A>
    void Visit(std::vector<T, A>& v) {
        for (T& e : v) Visit(e);
    }
    template <class T, std::size_t N>
    void Visit(std::array<T, N>& a) {
        for (T& e : a) Visit(e);
    }
    template <class T, std::size_t N>
    void Visit(T (&a)[N]) {
        for (T& e : a) Visit(e);
    }
    template <class T>
    void Visit(std::optional<T>& o) {
        if (o) Visit(*o);
    }
    // An owned object is copied with its owner; a shared one is not (the source keeps it too).
    template <class T, class D>
    void Visit(std::unique_ptr<T, D>& p) {
        if (p) Visit(*p);
    }
    template <class T>
    void Visit(std::shared_ptr<T>&) = delete;
    // A map's values (its keys cannot change: a key that is a reference is refused here).
    template <class M>
    requires requires { typename M::mapped_type; }
    void Visit(M& m) {
        for (auto& entry : m) Visit(entry.second);
    }
    template <class A, class B>
    void Visit(std::pair<A, B>& p) {
        Visit(p.first);
        Visit(p.second);
    }
};

}  // namespace engine

// Declares a component's reference fields (after its base class's).
#define ENGINE_REFERENCES(Base, ...)                                   \
    void VisitReferences(engine::ReferenceVisitor& visitor) override { \
        Base::VisitReferences(visitor);                                \
        visitor(__VA_ARGS__);                                          \
    }

// Declares the reference fields of a plain struct that a component holds.
#define ENGINE_FIELD_REFERENCES(...) \
    void VisitReferences(engine::ReferenceVisitor& visitor) { visitor(__VA_ARGS__); }
