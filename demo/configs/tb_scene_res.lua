-- The scene resources: the town's engine scene "Town01" in the bundle "/maps/town.ab".
return {
  demo_town = { srcName = "town", sceneModel = "Town01", keepTime = 30 },
}
