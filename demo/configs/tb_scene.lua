-- The scenes: scene 1 is the town the road ends in.
return {
  [1] = { sceneResId = "demo_town", campStageCenter = { 0, 0, 0 }, fightStageCenter = { 0, 0, 0 } },
}
