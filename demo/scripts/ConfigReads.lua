-- The four globals behind the framework's typed configuration reads. A place is (table
-- name, row id, column name, element indexes or keys), indexes 1-based, e.g.
-- ("tb_skill_effect", 1001, "hurtTime", 2, 1). A table is the chunk the configuration
-- manager put into the chunk store under the table's name (a chunk returning the table);
-- it is looked up once it has loaded, so a table of the second phase answers as missing
-- until then.
--
-- For a missing place (table, row, column or element) they answer nil, 0, 0 and false;
-- the number read answers 0 for anything that is not a number (a text included), the
-- length read 0 for anything that is not a table.
--
-- configReadCalls counts the calls of each global (tests and benchmarks read it).
local calls = { getConfigInLua = 0, getConfigInLuaInt = 0, getConfigInLuaLen = 0, getConfigInLuaContain = 0 }
configReadCalls = calls

local tables = {}

local function tableOf(name)
  local t = tables[name]
  if t ~= nil then return t end
  if type(name) ~= "string" then return nil end
  local ok, m = pcall(require, name)
  if ok and type(m) == "table" then
    tables[name] = m
    return m
  end
  return nil
end

-- The value at the place, nil when any part of it is missing. At most five keys follow
-- the table name.
local function at(name, k1, k2, k3, k4, k5)
  local v = tables[name] or tableOf(name)
  if k1 == nil then return v end
  if type(v) ~= "table" then return nil end
  v = v[k1]
  if k2 == nil then return v end
  if type(v) ~= "table" then return nil end
  v = v[k2]
  if k3 == nil then return v end
  if type(v) ~= "table" then return nil end
  v = v[k3]
  if k4 == nil then return v end
  if type(v) ~= "table" then return nil end
  v = v[k4]
  if k5 == nil then return v end
  if type(v) ~= "table" then return nil end
  return v[k5]
end

function getConfigInLua(t, a, b, c, d, e)
  calls.getConfigInLua = calls.getConfigInLua + 1
  return at(t, a, b, c, d, e)
end

function getConfigInLuaInt(t, a, b, c, d, e)
  calls.getConfigInLuaInt = calls.getConfigInLuaInt + 1
  local v = at(t, a, b, c, d, e)
  if type(v) == "number" then return v end
  return 0
end

function getConfigInLuaLen(t, a, b, c, d, e)
  calls.getConfigInLuaLen = calls.getConfigInLuaLen + 1
  local v = at(t, a, b, c, d, e)
  if type(v) == "table" then return #v end
  return 0
end

function getConfigInLuaContain(t, a, b, c, d, e)
  calls.getConfigInLuaContain = calls.getConfigInLuaContain + 1
  return at(t, a, b, c, d, e) ~= nil
end
