#pragma once
// Everything of the animation module in one include.
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/CharacterSkeletons.h"
#include "platform/anim/IColorTarget.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonBuilder.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TrackEntry.h"
