-- The demo game's entry module: the globals the framework calls.
local start = require("ui.start")
local road = require("road")
-- The globals behind the framework's typed configuration reads.
require("ConfigReads")

frames = 0

-- Called once when the binding has ended.
function addLuaWindow()
  LogManager.Log("addLuaWindow: framework bound, start window", start.name)
  road:start()
  MsgUtil.addEventListener("FIRST_CONFIG_LOADED", start, start.onConfig)
  if ConfigManager.getInstance().bLoadedFirstConfig then start:onConfig() end
end

function Update(deltaTime)
  frames = frames + 1
  start:update()
  road:update()
end
function LuaGC() collectgarbage("collect") end
function getTraceback() return debug.traceback() end
function checkMsgListener(id) return false end
function receiveMsg(mp) return false end
