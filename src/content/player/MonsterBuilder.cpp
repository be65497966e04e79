/*
 * Turns a form recipe into a body of primitive parts hung on a tree of pivots. BuildMonsterBody
 * creates the pivots first, since the helpers and the recipe's extra parts attach to them through
 * Rig, then adds torso, head, tail and limbs and returns the root with its extents. Offsets are in
 * unscaled recipe units; the scale on the "Rig" node applies the form's size. AddMonsterAnimator
 * is a separate step on the finished root.
 */
#include "content/player/MonsterBuilder.h"

#include <algorithm>

#include "content/player/ModelParts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace content {

using engine::Color;
using engine::Transform;
using engine::Vector3;

namespace {

Color Tinted(const Color& c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; }
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.f}; }

// The pivots of the body being built. Node maps a recipe's parent name to its pivot, and a name it
// doesn't list, "Body" included, gives the body pivot.
struct Rig {
    Transform *hips, *body, *head, *jaw, *armL, *armR, *legL, *legR, *tail;
    Transform* Node(const std::string& name) const {
        if (name == "Hips") return hips;
        if (name == "Head") return head;
        if (name == "Jaw") return jaw;
        if (name == "ArmL") return armL;
        if (name == "ArmR") return armR;
        if (name == "LegL") return legL;
        if (name == "LegR") return legR;
        if (name == "Tail") return tail;
        return body;
    }
};

void BuildLimbs(const FormRecipe& f, Rig& rig, MaterialSet& mats, const Color& tint) {
    auto col = [&](const char* key) { return mats.Get(Tinted(f.ColorOf(key), tint)); };
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // Legs hang from the hips; feet point forward.
        Transform* leg = side < 0 ? rig.legL : rig.legR;
        AddPart(leg, "Thigh", "capsule", {f.legWidth, f.legLength * 0.75f, f.legWidth}, {0, -f.legLength * 0.36f, 0},
                {0, 0, 0}, col("main"), true);
        // The hips stand legLength above the ground, so y = -legLength in this frame is ground
        // level. With legWidth 0.2 the foot's centre is 0.052 above it and the half height is
        // 0.062, so the sole sinks 0.01 into the ground.
        AddPart(leg, "Foot", "sphere", {f.legWidth * 1.35f, f.legWidth * 0.62f, f.legWidth * 1.75f},
                {0, -f.legLength + f.legWidth * 0.26f, f.legWidth * 0.3f}, {0, 0, 0}, col("main"), true);
        for (int toe = -1; toe <= 1; ++toe)
            AddPart(leg, "Toe", "cone", {f.legWidth * 0.3f, f.legWidth * 0.42f, f.legWidth * 0.3f},
                    {toe * f.legWidth * 0.36f, -f.legLength + f.legWidth * 0.2f, f.legWidth * 1.12f}, {90, 0, 0},
                    col("horn"), true);
        // Arms hang from the shoulders; a fist at the end.
        Transform* arm = side < 0 ? rig.armL : rig.armR;
        AddPart(arm, "Shoulder", "sphere", Vector3(f.armWidth * 1.35f), {0, 0, 0}, {0, 0, 0}, col("main"), true);
        AddPart(arm, "Arm", "capsule", {f.armWidth, f.armLength, f.armWidth}, {0, -f.armLength * 0.45f, 0},
                {0, 0, s * 6}, col("main"), true);
        AddPart(arm, "Fist", "sphere", Vector3(f.armWidth * 1.45f), {0, -f.armLength, 0.05f}, {0, 0, 0}, col("belly"),
                true);
        for (int claw = -1; claw <= 1; ++claw)
            AddPart(arm, "Claw", "cone", {f.armWidth * 0.22f, f.armWidth * 0.5f, f.armWidth * 0.22f},
                    {claw * f.armWidth * 0.33f, -f.armLength - f.armWidth * 0.6f, f.armWidth * 0.35f}, {160, 0, 0},
                    col("horn"), true);
    }
    // Both points hang from the right arm pivot and so follow its swing. They sit at fist height,
    // the second one arm width further forward.
    AddNode(rig.armR, "Weapon Pos", {0, -f.armLength, f.armWidth * 0.2f});
    AddNode(rig.armR, "Combat Particle Spawn Pos", {0, -f.armLength, f.armWidth * 1.2f});
}

void BuildTorsoAndHead(const FormRecipe& f, Rig& rig, MaterialSet& mats, const Color& tint) {
    auto col = [&](const char* key) { return mats.Get(Tinted(f.ColorOf(key), tint)); };
    AddPart(rig.hips, "Pelvis", "sphere", {f.bodyWidth * 0.95f, f.bodyHeight * 0.45f, f.bodyDepth},
            {0, f.bodyHeight * 0.05f, 0}, {0, 0, 0}, col("main"), true);
    engine::GameObject* torso = AddPart(rig.body, "Torso", f.bodyShape, {f.bodyWidth, f.bodyHeight, f.bodyDepth},
                                        {0, f.bodyHeight * 0.5f, 0}, {0, 0, 0}, col("main"), true);
    torso->GetComponent<engine::Renderer>()->castShadows = true;
    AddPart(rig.body, "Belly", f.bodyShape, {f.bodyWidth * 0.72f, f.bodyHeight * 0.78f, f.bodyDepth * 0.3f},
            {0, f.bodyHeight * 0.45f, f.bodyDepth * 0.38f}, {0, 0, 0}, col("belly"), true);
    const float h = f.headSize;
    AddPart(rig.head, "Skull", f.headShape, {h, h * 0.85f, h * 0.95f}, {0, h * 0.45f, 0}, {0, 0, 0}, col("main"), true);
    // The snout's back end stays at 0.145 h whatever its length, inside the skull's half depth of
    // 0.475 h, so no gap opens; its front end lands at snout + 0.495 h. At 0.01 or less the piece
    // is left out.
    if (f.snout > 0.01f)
        AddPart(rig.head, "Snout", f.snoutShape, {h * 0.8f, h * 0.44f, f.snout + h * 0.35f},
                {0, h * 0.34f, h * 0.32f + f.snout * 0.5f}, {0, 0, 0}, col("main"), true);
    AddPart(rig.jaw, "Jaw", f.snoutShape, {h * 0.72f, h * 0.2f, f.snout + h * 0.55f}, {0, 0, f.snout * 0.5f + h * 0.2f},
            {0, 0, 0}, col("belly"), true);
    const float front = h * 0.45f + std::max(0.f, f.snout * 0.15f);
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // The eye gives off a quarter of its own tinted colour. Pupils and teeth are not tinted,
        // so they keep their colour on a darkened enemy.
        AddPart(rig.head, "Eye", "sphere", Vector3(h * 0.3f), {s * h * 0.27f, h * 0.62f, front}, {0, 0, 0},
                mats.Get(Tinted(f.ColorOf("eye"), tint), Scaled(Tinted(f.ColorOf("eye"), tint), 0.25f)), true);
        AddPart(rig.head, "Pupil", "sphere", Vector3(h * 0.15f), {s * h * 0.25f, h * 0.63f, front + h * 0.12f},
                {0, 0, 0}, mats.Get(f.ColorOf("pupil")), true);
        AddPart(rig.jaw, "Tooth", "cone", {h * 0.09f, h * 0.16f, h * 0.09f},
                {s * h * 0.22f, h * 0.16f, f.snout + h * 0.32f}, {0, 0, 0}, mats.Get(Color(1, 1, 0.94f)), true);
    }
    // The tail tapers off behind the hips in three pieces.
    float segment = f.tailLength / 3.f;
    // Each joint is a child of the one before, so moving the base carries the rest. A tailLength
    // of 0.9 gives segments of 0.3: pieces 0.375 long, set 0.27 apart so that they overlap, with
    // widths of 1, 0.73 and 0.46 times tailWidth. The joints themselves are not turned, so the
    // angles in the loop don't add up along the tail.
    Transform* at = rig.tail;
    for (int i = 0; i < 3 && f.tailLength > 0.05f; ++i) {
        float w = f.tailWidth * (1.f - 0.27f * static_cast<float>(i));
        const char* shape = i == 2 ? "cone" : "capsule";
        Vector3 rotation = i == 2 ? Vector3(-110, 0, 0) : Vector3(-70 - 12 * static_cast<float>(i), 0, 0);
        AddPart(at, "TailPiece", shape, {w, segment * 1.25f, w}, {0, -segment * 0.1f, -segment * 0.5f}, rotation,
                col("main"), true);
        at = AddNode(at, "TailJoint", {0, -segment * 0.15f, -segment * 0.9f});
    }
}

}  // namespace

BuiltBody BuildMonsterBody(const FormRecipe& f, const std::string& name, Transform* parent, const Color& tint) {
    auto* form = engine::GameObject::Create(name, parent);
    Transform* rigRoot = AddNode(form->transform(), "Rig", {0, 0, 0});
    rigRoot->SetLocalScale(Vector3(f.size));
    // Local to this call: parts of one body that share a colour share a material, while two bodies
    // get separate ones, so a dissolve on one leaves the other as it is.
    MaterialSet mats("Dissolve", f.noiseScaleFactor);
    Rig rig{};
    rig.hips = AddNode(rigRoot, "Hips", {0, f.legLength, 0});
    rig.body = AddNode(rig.hips, "Body", {0, f.bodyHeight * 0.12f, 0});
    rig.head = AddNode(rig.body, "Head", {0, f.bodyHeight + f.neck, f.bodyDepth * 0.12f});
    rig.jaw = AddNode(rig.head, "Jaw", {0, f.headSize * 0.1f, f.headSize * 0.1f});
    const float shoulderX = f.bodyWidth * 0.5f + f.armWidth * 0.35f;
    rig.armL = AddNode(rig.body, "ArmL", {-shoulderX, f.bodyHeight * 0.8f, 0});
    rig.armR = AddNode(rig.body, "ArmR", {shoulderX, f.bodyHeight * 0.8f, 0});
    rig.legL = AddNode(rig.hips, "LegL", {-f.hipWidth * 0.5f, 0, 0});
    rig.legR = AddNode(rig.hips, "LegR", {f.hipWidth * 0.5f, 0, 0});
    rig.tail = AddNode(rig.hips, "Tail", {0, f.bodyHeight * 0.1f, -f.bodyDepth * 0.35f});

    BuildTorsoAndHead(f, rig, mats, tint);
    BuildLimbs(f, rig, mats, tint);
    int n = 0;
    for (const FormRecipe::Part& p : f.parts) {
        auto material = mats.Get(Tinted(f.ColorOf(p.color), tint));
        Transform* at = rig.Node(p.parent);
        AddPart(at, "Extra" + std::to_string(n), p.shape, p.size, p.position, p.rotation, material, true);
        // The copy is mirrored across x = 0 of the same parent's frame: a rotation of (10, 20, 30)
        // becomes (10, -20, -30). A part on "ArmL" is therefore doubled on the left arm, not
        // copied to the right one.
        if (p.mirror) {
            Vector3 pos(-p.position.x, p.position.y, p.position.z);
            Vector3 rot(p.rotation.x, -p.rotation.y, -p.rotation.z);
            AddPart(at, "Extra" + std::to_string(n) + "M", p.shape, p.size, pos, rot, material, true);
        }
        ++n;
    }
    BuiltBody built;
    built.root = form;
    built.height = f.Height();
    // Width is the torso plus two arm widths: 1 + 2 x 0.2 at size 1.5 gives 2.1. Snout, tail and
    // the extra parts are not counted in width or depth.
    built.width = (f.bodyWidth + 2 * f.armWidth) * f.size;
    built.depth = std::max(f.bodyDepth, f.legWidth * 2.f) * f.size;
    return built;
}

void AddMonsterAnimator(engine::GameObject* form) {
    auto* animator = form->AddComponent<engine::Animator>();
    // A missing controller is logged and the animator is left with a null one; the form itself
    // still stands.
    auto* controller = engine::AssetRegistry::Get().TryFind<engine::AnimatorController>("MonsterController");
    if (!controller) engine::Debug::LogError("The monster animation controller \"MonsterController\" is missing");
    animator->runtimeAnimatorController = controller;
}

}  // namespace content
