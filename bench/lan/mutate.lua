-- One upsert per request, a fresh op_uuid each time, on a random record of a 2000-record table.
local compteur = 0
local prefixe

function init(args)
  math.randomseed(os.time() + tonumber(tostring({}):sub(8), 16) % 100000)
  prefixe = string.format("%08x", math.random(0, 0x7fffffff))
  wrk.method = "POST"
  wrk.headers["Authorization"] = "Bearer " .. args[1]
  wrk.headers["Connection"] = "close"
  wrk.headers["Content-Type"] = "application/json"
  taille = tonumber(args[2])
end

function request()
  compteur = compteur + 1
  local corps = string.format(
    '{"op_uuid":"%s-%d","type":"upsert","table":"caisse_freelance_dev","record":{"id":"r%d","libelle_operation":"Modifié","montant":%d}}',
    prefixe, compteur, math.random(0, taille - 1), compteur)
  return wrk.format(nil, "/api/wifi/mutate", nil, corps)
end
