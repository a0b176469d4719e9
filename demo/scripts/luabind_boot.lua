-- The binding layer's start-up chunk: runs once when the state starts, before the
-- framework's classes are bound, so it only loads the game's entry module.
require("main")
