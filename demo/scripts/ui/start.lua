-- The start window's script: once the first configuration phase has ended it waits two
-- beats (so the start-up's hand-over has run) and starts the second phase.
local start = { classname = "StartWindow", name = "Lua_StartWindow", waitFrames = nil }

function start:onConfig()
  LogManager.Log("first configuration loaded; text 105030 =", LanUtil.getValue(105030))
  self.waitFrames = 2
end

function start:update()
  if self.waitFrames == nil then return end
  self.waitFrames = self.waitFrames - 1
  if self.waitFrames > 0 then return end
  self.waitFrames = nil
  ConfigManager.getInstance():loadOtherConfig()
end

return start
