// The columns of the skill tables' rows, each with the part of the play it belongs to: what decides the
// battle (the hits and their timing, splits, impacts, the last hit, whether a play deals, its targets and
// callbacks) or what only stages it (clips, zooms, pools, layers, mirroring, scrolls, shakes, sounds,
// backgrounds). A table play's row holds the two apart (SkillPlayOutcome, SkillPlayStaging), so its
// columns take the part of the aggregate they stand in. `battle --skill-info` prints a row through these
// lists; a column added to a row is added to its list here, in the order the row declares it.
#pragma once

#include "battle/buffs/ActiveEffectForm.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "skills/211/Flights211.h"
#include "skills/211/OlderPlays211.h"
#include "skills/261/BeatPlays261.h"

namespace battlerunner::skillinfo {

// Both: a column of a row that is not a play's, or a list whose rows say it column by column.
enum class Part { Outcome, Staging, Both };

// Hands a row's fields to the visitor one at a time, in list order, as printed name, value and
// part. The visitor must accept each field type it may meet, so it is a generic lambda or a set of
// overloads. A field renamed in the struct stops this compiling, but one left out of the list, or
// given the wrong text, compiles and goes unnoticed.
template <class F>
void Columns(const SkillPointZoom& r, F&& column) {
    // Both, because a zoom has no part of its own: the column that holds it says which part it
    // belongs to. The pointZoom column of SkillPlayStaging, for one, is tagged Staging.
    column("at", r.at, Part::Both);
    column("toward", r.toward, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("zoom", r.zoom, Part::Both);
    column("raise", r.raise, Part::Both);
    column("mainOnly", r.mainOnly, Part::Both);
    column("between", r.between, Part::Both);
    column("moment", r.moment, Part::Both);
    column("acrossSided", r.acrossSided, Part::Both);
    column("beforeReady", r.beforeReady, Part::Both);
    column("playPoint", r.playPoint, Part::Both);
    column("casterInPlay", r.casterInPlay, Part::Both);
}

// Shares seconds, zoom, at and mainOnly with the point zoom but lists them in another order: at
// comes first there and fifth here. Match printed columns by name, not by position.
template <class F>
void Columns(const SkillLocalZoom& r, F&& column) {
    column("x", r.x, Part::Both);
    column("y", r.y, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("zoom", r.zoom, Part::Both);
    column("at", r.at, Part::Both);
    column("mainOnly", r.mainOnly, Part::Both);
}

// The row stays neutral about its part since a background can be held on either side: the table
// play keeps its own among the outcome columns.
template <class F>
void Columns(const SkillBackground& r, F&& column) {
    column("color", r.color, Part::Both);
    column("kind", r.kind, Part::Both);
    column("at", r.at, Part::Both);
    column("offAfterLastHit", r.offAfterLastHit, Part::Both);
}

// A small row held by one column of the play. Its zoom and seconds are told apart from the play's
// own zoom and zoomSeconds only by the column that holds them, so a visitor that flattens rows has
// to keep the holder's name.
template <class F>
void Columns(const SkillMoveZoom& r, F&& column) {
    column("zoom", r.zoom, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("plainFirst", r.plainFirst, Part::Both);
}

// Its order and zoom would be staging on their own, yet the play holds the rush among the outcome
// columns. Both keeps this list from contradicting its holder.
template <class F>
void Columns(const SkillRush& r, F&& column) {
    column("at", r.at, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("x", r.x, Part::Both);
    column("order", r.order, Part::Both);
    column("zoom", r.zoom, Part::Both);
}

// As with the rush, a dash mixes movement with layer orders, fades and camera moves, and it is not
// split by column. It goes whole under the part of the column that holds it, which is Outcome in a
// table play.
template <class F>
void Columns(const SkillDash& r, F&& column) {
    column("to", r.to, Part::Both);
    column("at", r.at, Part::Both);
    column("zoom", r.zoom, Part::Both);
    column("zoomUp", r.zoomUp, Part::Both);
    column("zoomLine", r.zoomLine, Part::Both);
    column("zoomOnly", r.zoomOnly, Part::Both);
    column("order", r.order, Part::Both);
    column("orderOnTarget", r.orderOnTarget, Part::Both);
    column("fadeBack", r.fadeBack, Part::Both);
    column("fadeZoomAlways", r.fadeZoomAlways, Part::Both);
    column("zoomOnTarget", r.zoomOnTarget, Part::Both);
    column("fadeZoomSeconds", r.fadeZoomSeconds, Part::Both);
    column("cameraMoveSeconds", r.cameraMoveSeconds, Part::Both);
    column("cameraMoveX", r.cameraMoveX, Part::Both);
    column("cameraMoveY", r.cameraMoveY, Part::Both);
}

// Both rather than Staging, so that the same list serves whichever row holds a track, and a new
// holder needs only to tag its own column.
template <class F>
void Columns(const SkillTrack& r, F&& column) {
    column("bone", r.bone, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("onTarget", r.onTarget, Part::Both);
    column("xOnly", r.xOnly, Part::Both);
    column("x", r.x, Part::Both);
    column("y", r.y, Part::Both);
    column("scaled", r.scaled, Part::Both);
    column("hideAtEnd", r.hideAtEnd, Part::Both);
}

// The longest of the lists for rows held inside a play. The names place, offset, track and part
// recur in other rows with their own types, so a visitor has to choose how to print by the value's
// type and not by the column's name.
template <class F>
void Columns(const SkillShownChild& r, F&& column) {
    column("child", r.child, Part::Both);
    column("at", r.at, Part::Both);
    column("order", r.order, Part::Both);
    column("place", r.place, Part::Both);
    column("offset", r.offset, Part::Both);
    column("orderOnTarget", r.orderOnTarget, Part::Both);
    // A field that may itself be a row is passed as one value and not opened here. A visitor that
    // wants what is inside calls Columns again on that value, under the part it was given for the
    // outer column.
    column("track", r.track, Part::Both);
    column("hideAt", r.hideAt, Part::Both);
    column("enemyChild", r.enemyChild, Part::Both);
    column("eachTarget", r.eachTarget, Part::Both);
    column("targetCopy", r.targetCopy, Part::Both);
    column("moveTo", r.moveTo, Part::Both);
    column("moveSeconds", r.moveSeconds, Part::Both);
    column("figureAfresh", r.figureAfresh, Part::Both);
    column("figureFadeIn", r.figureFadeIn, Part::Both);
    column("figureClip", r.figureClip, Part::Both);
    column("placeBone", r.placeBone, Part::Both);
    column("growSeconds", r.growSeconds, Part::Both);
    column("part", r.part, Part::Both);
    column("fadeAt", r.fadeAt, Part::Both);
    column("unsided", r.unsided, Part::Both);
    column("springSeconds", r.springSeconds, Part::Both);
    column("casterKeeps", r.casterKeeps, Part::Both);
    column("figureOrder", r.figureOrder, Part::Both);
    column("homeTurned", r.homeTurned, Part::Both);
    column("turnSeconds", r.turnSeconds, Part::Both);
    column("turnZ", r.turnZ, Part::Both);
    column("turnDelay", r.turnDelay, Part::Both);
    column("hideAfterEnd", r.hideAfterEnd, Part::Both);
}

// The four numbers go out as they stand, one axis after the other. Nothing here orders or checks
// them, so a row with x0 above x1 shows exactly that.
template <class F>
void Columns(const SkillScatter& r, F&& column) {
    column("x0", r.x0, Part::Both);
    column("x1", r.x1, Part::Both);
    column("y0", r.y0, Part::Both);
    column("y1", r.y1, Part::Both);
}

// The visitor gets references into the row, not copies. One that keeps path or another value past
// the call must copy it, or know that the row outlives its use.
template <class F>
void Columns(const SkillCopyPart& r, F&& column) {
    column("path", r.path, Part::Both);
    column("at", r.at, Part::Both);
    column("drawn", r.drawn, Part::Both);
}

// One list serves all the places of a play's hits: hitPlace, lastPlace and oddPlace in the staging
// row each hold a place, so a column added here shows up under all three.
template <class F>
void Columns(const SkillHitPlace& r, F&& column) {
    column("offset", r.offset, Part::Both);
    column("scatter", r.scatter, Part::Both);
    column("byPelvis", r.byPelvis, Part::Both);
    column("pelvisOnCaster", r.pelvisOnCaster, Part::Both);
    column("inTargetSpace", r.inTargetSpace, Part::Both);
}

template <class F>
void Columns(const SkillBounce& r, F&& column) {
    column("distance", r.distance, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("count", r.count, Part::Both);
    column("direction", r.direction, Part::Both);
    column("enemyDirection", r.enemyDirection, Part::Both);
}

// One row type covers all kinds of camera step, so each column is passed whatever the kind is. The
// list does not look at kind to leave out columns, and a reader has to judge from it which of the
// others matter for a given step.
template <class F>
void Columns(const SkillCameraStep& r, F&& column) {
    column("at", r.at, Part::Both);
    column("kind", r.kind, Part::Both);
    column("seconds", r.seconds, Part::Both);
    column("size", r.size, Part::Both);
    column("x", r.x, Part::Both);
    column("y", r.y, Part::Both);
    column("axes", r.axes, Part::Both);
    column("decay", r.decay, Part::Both);
    column("mainOnly", r.mainOnly, Part::Both);
    column("point", r.point, Part::Both);
    column("targetShare", r.targetShare, Part::Both);
    column("bounce", r.bounce, Part::Both);
    column("sided", r.sided, Part::Both);
    column("targetX", r.targetX, Part::Both);
    column("targetY", r.targetY, Part::Both);
    column("count", r.count, Part::Both);
    column("step", r.step, Part::Both);
    column("atPerTarget", r.atPerTarget, Part::Both);
    column("secondsPerTarget", r.secondsPerTarget, Part::Both);
    column("eachTarget", r.eachTarget, Part::Both);
}

// The play holds these under hitSounds. A list of rows reaches the visitor as a single value, so
// the visitor does the looping and an empty list still makes one call.
template <class F>
void Columns(const SkillHitSound& r, F&& column) {
    column("id", r.id, Part::Both);
    column("delay", r.delay, Part::Both);
    column("scaled", r.scaled, Part::Both);
}

template <class F>
void Columns(const SkillChildLayer& r, F&& column) {
    column("order", r.order, Part::Both);
    column("path", r.path, Part::Both);
    column("overShown", r.overShown, Part::Both);
}

// Its at and period are times of the picture and not of a hit; the play's scroll column is
// Staging, which is what keeps them out of the outcome block.
template <class F>
void Columns(const SkillScroll& r, F&& column) {
    column("part", r.part, Part::Both);
    column("sharing", r.sharing, Part::Both);
    column("toX", r.toX, Part::Both);
    column("toY", r.toY, Part::Both);
    column("period", r.period, Part::Both);
    column("unscaled", r.unscaled, Part::Both);
    column("at", r.at, Part::Both);
}

// wait, share and target bear on the battle, and the play's timed column accordingly stands among
// the outcome columns. The tags here remain Both because the holder has already settled the part.
template <class F>
void Columns(const SkillTimedHit& r, F&& column) {
    column("wait", r.wait, Part::Both);
    column("share", r.share, Part::Both);
    column("target", r.target, Part::Both);
    column("places", r.places, Part::Both);
}

template <class F>
void Columns(const SkillLinkedSkin& r, F&& column) {
    column("path", r.path, Part::Both);
    column("skin", r.skin, Part::Both);
}

// Held by the play's casterTests column, an outcome one: what is tested of the caster, and at
// which point, belongs with what decides the battle.
template <class F>
void Columns(const SkillCasterTests& r, F&& column) {
    column("atStart", r.atStart, Part::Both);
    column("afterReady", r.afterReady, Part::Both);
    column("midPlay", r.midPlay, Part::Both);
    column("atEnd", r.atEnd, Part::Both);
}

// Each column here is Outcome without exception, because the struct itself is the outcome half. To
// move a column to the other half, move the field to SkillPlayStaging and its line to that list;
// changing only the tag would make the list disagree with the struct.
template <class F>
void Columns(const SkillPlayOutcome& r, F&& column) {
    column("kind", r.kind, Part::Outcome);
    column("ready", r.ready, Part::Outcome);
    column("move", r.move, Part::Outcome);
    column("dash", r.dash, Part::Outcome);
    column("clip", r.clip, Part::Outcome);
    column("hits", r.hits, Part::Outcome);
    column("counted", r.counted, Part::Outcome);
    column("timed", r.timed, Part::Outcome);
    // Outcome because the field stands in this struct, though the same matter is staging in a 261
    // play, where bgColor and bgEffect are tagged Staging. The struct decides here, not the
    // subject.
    column("background", r.background, Part::Outcome);
    column("endDelay", r.endDelay, Part::Outcome);
    column("targetSpacing", r.targetSpacing, Part::Outcome);
    column("hold", r.hold, Part::Outcome);
    column("deals", r.deals, Part::Outcome);
    column("firstTargetOnly", r.firstTargetOnly, Part::Outcome);
    column("lastHit", r.lastHit, Part::Outcome);
    column("mainTargetOnly", r.mainTargetOnly, Part::Outcome);
    column("impact", r.impact, Part::Outcome);
    column("targetCallbackEachHit", r.targetCallbackEachHit, Part::Outcome);
    column("impactPerTarget", r.impactPerTarget, Part::Outcome);
    column("leastHold", r.leastHold, Part::Outcome);
    column("attackEndAt", r.attackEndAt, Part::Outcome);
    column("targetLag", r.targetLag, Part::Outcome);
    column("lagShared", r.lagShared, Part::Outcome);
    column("callbackOnStrike", r.callbackOnStrike, Part::Outcome);
    column("appearsBack", r.appearsBack, Part::Outcome);
    column("clipTimeScale", r.clipTimeScale, Part::Outcome);
    column("turnsObject", r.turnsObject, Part::Outcome);
    column("casterTests", r.casterTests, Part::Outcome);
    column("callbacksEachHit", r.callbacksEachHit, Part::Outcome);
    column("afterAttackEnd", r.afterAttackEnd, Part::Outcome);
    column("rush", r.rush, Part::Outcome);
    column("holdPastClip", r.holdPastClip, Part::Outcome);
}

// The staging half, with Staging on each line. A field put here by mistake would be reported as
// something that cannot change the battle, so check first that no hit, impact, target or callback
// depends on it.
template <class F>
void Columns(const SkillPlayStaging& r, F&& column) {
    column("hideOthers", r.hideOthers, Part::Staging);
    column("moveZoom", r.moveZoom, Part::Staging);
    column("readyZoomX", r.readyZoomX, Part::Staging);
    column("backClip", r.backClip, Part::Staging);
    column("loopClip", r.loopClip, Part::Staging);
    column("hitEffect", r.hitEffect, Part::Staging);
    column("hitEffectTurns", r.hitEffectTurns, Part::Staging);
    column("hitEffectChild", r.hitEffectChild, Part::Staging);
    column("zoom", r.zoom, Part::Staging);
    column("zoomAt", r.zoomAt, Part::Staging);
    column("zoomSeconds", r.zoomSeconds, Part::Staging);
    column("zoomMainOnly", r.zoomMainOnly, Part::Staging);
    column("shake", r.shake, Part::Staging);
    column("mirror", r.mirror, Part::Staging);
    column("mirrorChildren", r.mirrorChildren, Part::Staging);
    column("flash", r.flash, Part::Staging);
    column("flashChild", r.flashChild, Part::Staging);
    column("flashDx", r.flashDx, Part::Staging);
    column("pointZoom", r.pointZoom, Part::Staging);
    column("localZoom", r.localZoom, Part::Staging);
    column("shownChildren", r.shownChildren, Part::Staging);
    // The place columns stand here because they say where a hit is shown; whether and when it
    // lands comes from hits, counted and timed in the outcome half.
    column("hitPlace", r.hitPlace, Part::Staging);
    column("lastPlace", r.lastPlace, Part::Staging);
    column("oddPlace", r.oddPlace, Part::Staging);
    column("placesLast", r.placesLast, Part::Staging);
    column("placesOdd", r.placesOdd, Part::Staging);
    column("shakeSeconds", r.shakeSeconds, Part::Staging);
    column("hitSounds", r.hitSounds, Part::Staging);
    column("fadeTargets", r.fadeTargets, Part::Staging);
    column("cutInTime", r.cutInTime, Part::Staging);
    column("cameraSteps", r.cameraSteps, Part::Staging);
    column("enemyHitEffectChild", r.enemyHitEffectChild, Part::Staging);
    column("hitTrack", r.hitTrack, Part::Staging);
    column("pool", r.pool, Part::Staging);
    column("readyCentered", r.readyCentered, Part::Staging);
    column("poolScale", r.poolScale, Part::Staging);
    column("hitOrder", r.hitOrder, Part::Staging);
    column("hitPartBehind", r.hitPartBehind, Part::Staging);
    column("childLayers", r.childLayers, Part::Staging);
    column("lastHitEffect", r.lastHitEffect, Part::Staging);
    column("hitBounce", r.hitBounce, Part::Staging);
    column("scroll", r.scroll, Part::Staging);
    column("jolt", r.jolt, Part::Staging);
    column("shakeDecay", r.shakeDecay, Part::Staging);
    // Staging here, while the column of the same name in Flight211 is Outcome. A tag cannot be
    // carried over from one row type to another by name.
    column("handedSeconds", r.handedSeconds, Part::Staging);
    column("linkedSkin", r.linkedSkin, Part::Staging);
    column("poolAhead", r.poolAhead, Part::Staging);
    column("hitOrderOnCaster", r.hitOrderOnCaster, Part::Staging);
    column("handedGameTime", r.handedGameTime, Part::Staging);
    column("clipLoops", r.clipLoops, Part::Staging);
    column("backClipAt", r.backClipAt, Part::Staging);
    column("turnedChildren", r.turnedChildren, Part::Staging);
    column("hitsRestart", r.hitsRestart, Part::Staging);
    column("backClipLoops", r.backClipLoops, Part::Staging);
    column("skillSound", r.skillSound, Part::Staging);
    column("battleTimeEffects", r.battleTimeEffects, Part::Staging);
    column("unshownHits", r.unshownHits, Part::Staging);
    column("copyPart", r.copyPart, Part::Staging);
    column("loopOnce", r.loopOnce, Part::Staging);
    column("hitPartHidden", r.hitPartHidden, Part::Staging);
    column("hitPartHiddenAfter", r.hitPartHiddenAfter, Part::Staging);
}

// A table play's row: the part of each column is the aggregate that holds it.
template <class F>
void Columns(const SkillPlayRow& r, F&& column) {
    // The cast picks the outcome overload. Passing r itself would match this function exactly and
    // recurse without end. Both overloads called here must stay declared above, since a template's
    // ordinary name lookup sees only what comes before it.
    Columns(static_cast<const SkillPlayOutcome&>(r), column);
    // The same visitor object goes through both calls, so anything it has gathered from the
    // outcome columns is still there. For this row type all outcome columns come before the first
    // staging one, which does not hold for the 261 and 211 rows.
    Columns(static_cast<const SkillPlayStaging&>(r), column);
}

// An impact belongs to the logic row and not to a play, so Both here means that the split does not
// apply, whereas in the rows above it leaves the choice to the holder.
template <class F>
void Columns(const SkillImpactRow& r, F&& column) {
    // May be empty, as for a heal or a gauge change. The skill listing skips empty names and
    // writes a class named by two impacts once, while this list passes each impact as it is.
    column("effectClass", r.effectClass, Part::Both);
    column("holder", r.holder, Part::Both);
    column("effectTemplate", r.effectTemplate, Part::Both);
    column("dice", r.dice, Part::Both);
    column("callback", r.callback, Part::Both);
    column("act", r.act, Part::Both);
    column("value", r.value, Part::Both);
    column("withLast", r.withLast, Part::Both);
}

// clip, endDelay and move are also columns of a table play, where they are Outcome. Here they are
// Both, since the setting hangs on the logic row, which has no outcome and staging halves.
template <class F>
void Columns(const SkillPlaySetting& r, F&& column) {
    column("buffEffect", r.buffEffect, Part::Both);
    column("effectDelay", r.effectDelay, Part::Both);
    column("clip", r.clip, Part::Both);
    column("endDelay", r.endDelay, Part::Both);
    column("hit", r.hit, Part::Both);
    column("move", r.move, Part::Both);
}

template <class F>
void Columns(const SkillLogicRow& r, F&& column) {
    column("id", r.id, Part::Both);
    column("target", r.target, Part::Both);
    column("count", r.count, Part::Both);
    column("pick", r.pick, Part::Both);
    column("range", r.range, Part::Both);
    column("rangeRule", r.rangeRule, Part::Both);
    // NONE means that the skill has no play: the skill listing then writes "play -" and looks up
    // no play class.
    column("shape", r.shape, Part::Both);
    column("templateId", r.templateId, Part::Both);
    column("childIndex", r.childIndex, Part::Both);
    column("emptyObject", r.emptyObject, Part::Both);
    column("position", r.position, Part::Both);
    column("underTarget", r.underTarget, Part::Both);
    // The field as the row holds it. The skill listing gets the play's name from
    // TableSkillInfo::PlayClassName with the whole row, and falls back to SP_ and the id only when
    // there is no logic row.
    column("playClass", r.playClass, Part::Both);
    column("hook", r.hook, Part::Both);
    column("soundId", r.soundId, Part::Both);
    column("afterObjectsSoundId", r.afterObjectsSoundId, Part::Both);
    column("playTargets", r.playTargets, Part::Both);
    column("healSkill", r.healSkill, Part::Both);
    column("setting", r.setting, Part::Both);
    // The link from a skill to its effects: the classes named in these rows are the ones whose
    // effect rows are shown for the skill.
    column("impacts", r.impacts, Part::Both);
    column("extraStat", r.extraStat, Part::Both);
    column("extraFactor", r.extraFactor, Part::Both);
}

// Effect rows are reached through the impacts that name them, not through a play, so the split
// into outcome and staging does not apply to them.
template <class F>
void Columns(const ActiveEffectRow& r, F&& column) {
    column("className", r.className, Part::Both);
    column("kind", r.kind, Part::Both);
    column("duration", r.duration, Part::Both);
    column("compareKey", r.compareKey, Part::Both);
    column("endBy", r.endBy, Part::Both);
    column("value", r.value, Part::Both);
    column("chance", r.chance, Part::Both);
    column("chanceField", r.chanceField, Part::Both);
    column("alwaysLimit", r.alwaysLimit, Part::Both);
    column("placement", r.placement, Part::Both);
}

// Both on each line although all of it is about showing: the beat's figure column is Staging and
// speaks for the whole figure. Even runSeconds and flySeconds here are times of the picture, apart
// from the beat's own at and stagger.
template <class F>
void Columns(const family261_beats::BeatFigure& r, F&& column) {
    column("part", r.part, Part::Both);
    column("onEntry", r.onEntry, Part::Both);
    column("clip", r.clip, Part::Both);
    column("loop", r.loop, Part::Both);
    column("alpha", r.alpha, Part::Both);
    column("fromCaster", r.fromCaster, Part::Both);
    column("by", r.by, Part::Both);
    column("runSeconds", r.runSeconds, Part::Both);
    column("runFrom", r.runFrom, Part::Both);
    column("runX", r.runX, Part::Both);
    column("runOnField", r.runOnField, Part::Both);
    column("grow", r.grow, Part::Both);
    column("hidePart", r.hidePart, Part::Both);
    column("showPart", r.showPart, Part::Both);
    column("flySeconds", r.flySeconds, Part::Both);
    column("rise", r.rise, Part::Both);
    column("landUp", r.landUp, Part::Both);
    column("overTarget", r.overTarget, Part::Both);
    column("fadeOut", r.fadeOut, Part::Both);
    column("fadeOutAfter", r.fadeOutAfter, Part::Both);
    column("trail", r.trail, Part::Both);
    column("growPart", r.growPart, Part::Both);
    column("growTo", r.growTo, Part::Both);
    column("growEase", r.growEase, Part::Both);
    column("growOn", r.growOn, Part::Both);
    column("partRise", r.partRise, Part::Both);
    column("partRiseSeconds", r.partRiseSeconds, Part::Both);
    column("hideChildrenOf", r.hideChildrenOf, Part::Both);
    column("showPath", r.showPath, Part::Both);
    column("layerPart", r.layerPart, Part::Both);
    column("layerOrder", r.layerOrder, Part::Both);
    column("figureOff", r.figureOff, Part::Both);
}

// Unlike the rows above, a beat holds both parts in one struct, so each column carries its own
// tag. Nothing but these tags keeps the two apart, and the compiler cannot tell a wrong one.
template <class F>
void Columns(const family261_beats::Beat& r, F&& column) {
    column("kind", r.kind, Part::Outcome);
    column("at", r.at, Part::Outcome);
    column("share", r.share, Part::Outcome);
    column("stagger", r.stagger, Part::Outcome);
    column("aim", r.aim, Part::Outcome);
    // Staging in the midst of outcome columns: the list follows the struct's order, so the parts
    // interleave. A visitor that wants one part has to test the tag on each call and cannot stop
    // at the first change.
    column("child", r.child, Part::Staging);
    column("when", r.when, Part::Outcome);
    column("target", r.target, Part::Outcome);
    column("camera", r.camera, Part::Staging);
    column("figure", r.figure, Part::Staging);
    column("atTarget", r.atTarget, Part::Staging);
    column("up", r.up, Part::Staging);
    column("track", r.track, Part::Staging);
    column("part", r.part, Part::Staging);
    column("plain", r.plain, Part::Staging);
    column("entryScale", r.entryScale, Part::Staging);
    column("behind", r.behind, Part::Staging);
    column("dashX", r.dashX, Part::Staging);
    column("dashSeconds", r.dashSeconds, Part::Staging);
    column("from", r.from, Part::Staging);
    column("launchSeconds", r.launchSeconds, Part::Staging);
    column("onField", r.onField, Part::Staging);
    column("fieldAt", r.fieldAt, Part::Staging);
    column("fieldSided", r.fieldSided, Part::Staging);
    column("onFigure", r.onFigure, Part::Staging);
    column("placed", r.placed, Part::Staging);
    column("placeAt", r.placeAt, Part::Staging);
    column("lift", r.lift, Part::Staging);
    column("liftSeconds", r.liftSeconds, Part::Staging);
    column("liftEase", r.liftEase, Part::Staging);
}

// One struct for the whole play, with no outcome and staging halves to take the part from. A new
// column needs a choice: Outcome if changing its value could change hits, timing, targets or the
// play's end, Staging if only the picture would differ.
template <class F>
void Columns(const family261_beats::Play261Row& r, F&& column) {
    column("id", r.id, Part::Outcome);
    column("readyClip", r.readyClip, Part::Staging);
    column("hide", r.hide, Part::Staging);
    column("keepTargets", r.keepTargets, Part::Staging);
    column("move", r.move, Part::Outcome);
    // Staging here, though clip is Outcome in a table play. Printed side by side, the two kinds of
    // play show their clip under different headings.
    column("clip", r.clip, Part::Staging);
    column("followUp", r.followUp, Part::Outcome);
    column("loopClip", r.loopClip, Part::Staging);
    column("hitTemplate", r.hitTemplate, Part::Staging);
    column("perTarget", r.perTarget, Part::Outcome);
    column("groupChild", r.groupChild, Part::Staging);
    // Outcome while groupChild just above is Staging, so a column that names a child is not
    // staging by that alone.
    column("countChild", r.countChild, Part::Outcome);
    column("defaultCount", r.defaultCount, Part::Outcome);
    column("mirror", r.mirror, Part::Staging);
    column("flightLow", r.flightLow, Part::Outcome);
    column("flightHigh", r.flightHigh, Part::Outcome);
    column("endDelay", r.endDelay, Part::Outcome);
    column("bgColor", r.bgColor, Part::Staging);
    column("bgEffect", r.bgEffect, Part::Staging);
    column("bgFollowsSide", r.bgFollowsSide, Part::Staging);
    column("flashes", r.flashes, Part::Staging);
    column("hitSound", r.hitSound, Part::Staging);
    // Both because each beat splits itself column by column. With Outcome here, a beat's cameras
    // and figures would count as deciding the battle; with Staging, its shares and targets would
    // count as mere show. A visitor working on one part must go into the beats and filter there.
    column("beats", r.beats, Part::Both);
    column("childLayers", r.childLayers, Part::Staging);
    column("groupAbove", r.groupAbove, Part::Staging);
    column("groupBelow", r.groupBelow, Part::Staging);
    column("groupBack", r.groupBack, Part::Staging);
    column("entryFigureOrder", r.entryFigureOrder, Part::Staging);
    column("readyZoomX", r.readyZoomX, Part::Staging);
    column("walkZoom", r.walkZoom, Part::Staging);
    column("clipOrders", r.clipOrders, Part::Staging);
    column("offAfterEnd", r.offAfterEnd, Part::Staging);
    column("entryUp", r.entryUp, Part::Staging);
    column("scatterX", r.scatterX, Part::Staging);
    column("scatterY", r.scatterY, Part::Staging);
    column("entryOrder", r.entryOrder, Part::Staging);
    column("offAtSetUp", r.offAtSetUp, Part::Staging);
    column("clipAlone", r.clipAlone, Part::Staging);
    column("clipLoops", r.clipLoops, Part::Staging);
    column("enemyHitTemplate", r.enemyHitTemplate, Part::Staging);
    column("casterOrder", r.casterOrder, Part::Staging);
    column("hitScale", r.hitScale, Part::Staging);
    column("ownEntryX", r.ownEntryX, Part::Staging);
    column("entryFixedOrder", r.entryFixedOrder, Part::Staging);
    column("entryBackOrder", r.entryBackOrder, Part::Staging);
    column("entryBackAtFirst", r.entryBackAtFirst, Part::Staging);
    column("behindWhenRight", r.behindWhenRight, Part::Staging);
    column("backThen", r.backThen, Part::Staging);
    column("backThenSpeed", r.backThenSpeed, Part::Staging);
}

// Also split by hand. steps and init are Outcome, while prepare, the cut-in columns and the time
// columns are Staging, so the two parts alternate here as well.
template <class F>
void Columns(const family211::OlderPlayRow& r, F&& column) {
    column("id", r.id, Part::Outcome);
    column("init", r.init, Part::Outcome);
    // Staging in spite of its name: in these lists the timing of hits is what counts as outcome,
    // and this column is not tagged as part of it.
    column("time", r.time, Part::Staging);
    column("slow", r.slow, Part::Staging);
    column("cutIn", r.cutIn, Part::Staging);
    column("cutInAlways", r.cutInAlways, Part::Staging);
    column("singleSkill", r.singleSkill, Part::Outcome);
    column("steps", r.steps, Part::Outcome);
    column("prepare", r.prepare, Part::Staging);
}

// The outcome of a flight is in launch, seconds, to and handedSeconds, with id to name it. What
// flies, its path and its clips are staging, so two flights that differ only in those columns have
// the same outcome block.
template <class F>
void Columns(const family211::Flight211& r, F&& column) {
    column("id", r.id, Part::Outcome);
    column("child", r.child, Part::Staging);
    column("enemyChild", r.enemyChild, Part::Staging);
    column("launch", r.launch, Part::Outcome);
    column("from", r.from, Part::Staging);
    column("at", r.at, Part::Staging);
    // Outcome although at, just above, is Staging: the two cannot be moved together as one timing
    // pair.
    column("seconds", r.seconds, Part::Outcome);
    column("to", r.to, Part::Outcome);
    column("ease", r.ease, Part::Staging);
    column("rise", r.rise, Part::Staging);
    column("scatter", r.scatter, Part::Staging);
    column("impactPart", r.impactPart, Part::Staging);
    column("landShake", r.landShake, Part::Staging);
    column("landShakeSeconds", r.landShakeSeconds, Part::Staging);
    column("showAt", r.showAt, Part::Staging);
    column("waitClip", r.waitClip, Part::Staging);
    column("leapClip", r.leapClip, Part::Staging);
    column("leapAt", r.leapAt, Part::Staging);
    column("targetLayerAt", r.targetLayerAt, Part::Staging);
    column("figureOver", r.figureOver, Part::Staging);
    // An outcome column after twelve staging ones, in its place because the order is the struct's.
    // A visitor that took the first run of staging columns for the end of the outcome would lose
    // it.
    column("handedSeconds", r.handedSeconds, Part::Outcome);
}

}  // namespace battlerunner::skillinfo
