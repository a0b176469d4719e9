-- The demo game's road after the hand-over: the server list from the web server, the game
-- server's connection polled from the scripts' beat, the login and role choice, the game
-- server's own update when it names a resource root, the background download and the first
-- scene. Each step logs one "DEMO" line. The road ends
-- with "DEMO_FIRST_SCENE", posted once the first scene is shown and the background download
-- has ended.
local cjson = require("cjson")
local version = require("version")

local road = { conn = nil, roleId = nil, sceneShown = false, backgroundDone = false, serverUpdating = false,
  ended = false }

local function log(...) LogManager.Log("DEMO", ...) end

function road:start()
  log("scripts from the", version.source, "pack, version", version.resVersion)
  MsgUtil.addEventListener("SDK_MESSAGE_UPDATE", self, self.onPlatformMessage)
  MsgUtil.addEventListener("CONFIG_LOADED", self, self.onConfigLoaded)
  MsgUtil.addEventListener("SOCKET_CONNECTFAIL_TIPS", self, self.onConnectFail)
  MsgUtil.addEventListener("BACKGROUND_DOWNLOAD_END", self, self.onBackgroundEnd)
  MsgUtil.addEventListener("SINGLESER_UPDATE_END", self, self.onServerUpdateEnd)
  LuaUtil.addLuaMsg(50100001, self, self.onRoleList)
  LuaUtil.addLuaMsg(50100004, self, self.onRoleChosen)
  LuaUtil.addLuaMsg(80101001, self, self.onShowRole)
end

-- A platform message held until the binding: the wrapped {"func", "param"} text.
function road:onPlatformMessage(msg)
  local ok, j = pcall(cjson.decode, AESClass.getDecryptPhpContent(msg))
  log("platform message", ok and type(j) == "table" and j.func or "unreadable")
end

function road:onConfigLoaded()
  if self.asked then return end
  self.asked = true
  log("asking for the server list")
  UploadManager.getInstance():uploadPhpPost(UrlManager.prefixRequestServersStr,
    cjson.encode({ func = "servers", channel = "demo" }), self, self.onServers, self.onServersError, true)
end

function road:onServersError(text)
  log("server list failed:", text)
end

function road:onServers(answer)
  local ok, j = pcall(cjson.decode, answer)
  local list = ok and type(j) == "table" and type(j.data) == "table" and j.data.list
  local server = type(list) == "table" and list[1]
  if type(server) ~= "table" then
    log("server list unreadable")
    return
  end
  -- A game server with a resource root of its own on the CDN: the game server's update
  -- (checkServerUpdate, after the role's push) fetches from there.
  if type(server.res_root) == "string" and server.res_root ~= "" then
    ServerConfig.serverResRoot = server.res_root
    log("game server resource root", server.res_root)
  end
  log("connecting to", server.server_name, server.domain, server.port)
  self.conn = Connection(server.domain, math.tointeger(server.port) or 0, Connection.MAIN_SOCKET, true)
  if not self.conn:isConnect() then
    log("no game server")
    return
  end
  local req = ProtoFactory.create("Proto10100001")
  req.account = "demo"
  req.server_flag = server.server_flag or ""
  req.server_name = server.server_name or ""
  req.net_type = "wifi"
  self.conn:sendMsg(req)
  log("login sent")
end

function road:onConnectFail(text)
  log("SOCKET_CONNECTFAIL_TIPS", text)
end

-- The scripts' beat polls the connection.
function road:update()
  if self.conn ~= nil and self.conn:isConnect() then self.conn:onBagTimer() end
end

function road:onRoleList(mp)
  local m = MsgUtil.unSerialize(mp.data, "Proto50100001")
  local roles = m and m.role_list or {}
  if #roles == 0 then
    log("no role")
    return
  end
  self.roleId = roles[1].role_id
  log("choosing role", roles[1].name, self.roleId)
  local req = ProtoFactory.create("Proto10100004")
  req.role_id = self.roleId
  self.conn:sendMsg(req)
end

function road:onRoleChosen(mp)
  log("role chosen")
end

function road:onShowRole(mp)
  local m = MsgUtil.unSerialize(mp.data, "Proto80101001")
  local name = m and m.show and m.show.name or "?"
  log("role name", name)
  -- A game server with a root of its own updates first; its end starts the background download.
  self.serverUpdating = true
  if LuaUtil.checkServerUpdate() then
    self.serverUpdating = false
    self:startBackground()
  else
    log("game server update started")
  end
  Scene3DManager.instance:OpenSceneBySceneId(1, self, self.onSceneShown, self.onSceneLoaded)
  log("first scene requested")
end

function road:onServerUpdateEnd()
  if not self.serverUpdating then return end
  self.serverUpdating = false
  log("game server update ended")
  self:startBackground()
end

function road:startBackground()
  local bg = UpdateResManager.getInstance()
  bg:initDefaultState()
  if bg.isLoading then
    log("background download started")
  else
    -- An empty queue ends at once, without an event.
    log("background download: nothing to fetch")
    self.backgroundDone = true
    self:checkEnd()
  end
end

function road:onSceneLoaded(sceneId)
  log("scene loaded", sceneId)
end

function road:onSceneShown(sceneId)
  log("scene shown", sceneId)
  self.sceneShown = true
  self:checkEnd()
end

function road:onBackgroundEnd()
  self.backgroundDone = true
  log("BACKGROUND_DOWNLOAD_END")
  self:checkEnd()
end

function road:checkEnd()
  if self.ended or not (self.sceneShown and self.backgroundDone) then return end
  self.ended = true
  log("DEMO_FIRST_SCENE")
  MsgUtil.callFunc("DEMO_FIRST_SCENE")
end

return road
