#pragma once
// The destruction facility buildings use:
//   RigidRoot  - a pre-broken version: Initialize, SetSimulationTypeDynamic, Activate(piece)
//   Rigid      - a solid object: Initialize (pre-breaks it), Demolish
//   DestructionActivator - a trigger that demolishes and activates what it touches
//   DebrisBudget - keeps the number of live pieces bounded (rest, distance, age, cap)
//   StaticInstanceBatches - frozen pieces for the renderer, one batch per (mesh, material)
#include "platform/destruction/DebrisBudget.h"
#include "platform/destruction/DebrisPiece.h"
#include "platform/destruction/DestructionActivator.h"
#include "platform/destruction/Rigid.h"
#include "platform/destruction/RigidRoot.h"
#include "platform/destruction/StaticInstanceBatches.h"
