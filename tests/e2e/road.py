#!/usr/bin/env python3
"""The client end to end on the demo content: runs the built demo server and the built
runner on loopback and checks the start-up road, from the boot to the first scene, in the
runner's log, the server's record and the data folder.

    road.py --client BIN --server BIN --app-package DIR --cdn DIR --sdk-config FILE --server-settings FILE
            --lang FILE --work DIR [--nginx BIN] [--game-server-cdn DIR]
            --case road|refused-list|cdn-down|no-version|bad-md5|refuse|damaged-pack|nginx-NAME

"road" runs the whole road on a fresh data folder (with a partial download of the changed
pack seeded, so it resumes), then a second run on the same folder that must fetch nothing.
"refused-list" runs the road with the local list's saves refused, then again with the way
clear. The "nginx-" cases run against nginx as the CDN (NGINX_CASES): a real web server on a
loopback port serving the run's CDN tree, with its configuration, logs, pid and temporary
folders in the run's folder; the demo server serves everything else. They are nginx-first-start,
nginx-quit-resume, nginx-html-list, nginx-redirect, nginx-loader-page (the first scene's
bundle, newer on the CDN and fetched by the loader itself, answered with an HTML page, then a
start with the CDN healthy) and nginx-game-server (the game server names a resource root of
its own on the CDN, the tree --game-server-cdn names: a first start, an update of that root,
then a start that fetches nothing). Every other case is one fault run. Each run is bounded in
frames and in wall time, and nginx is stopped after each.
"""
import argparse
import ctypes
import hashlib
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import time
import zipfile

# The demo's secrets: none may appear in any log.
SECRET_KEYS = ("MyEncDec.key", "ServerConfig.localTestKey", "UploadManager.signKey")
PACK = "/lua/main.data"
BACKGROUND = "/extra/background_2.bin"
# The first scene's bundle (tb_scene_res: scene 1 is "Town01" in the bundle "town").
SCENE_BUNDLE = "/maps/town.ab"
LIST = "/all_android.data"
RUN_SECONDS = 40
# The CDN tree's resource root of the demo channel (its res_path.txt names "/v2").
CDN_ROOT = "/v2/muResources"
# The background file only the game server's list names (BACKGROUND both lists name, the game
# server's with bytes of its own).
GAME_SERVER_ONLY = "/extra/background_gs1.bin"
# The data folder's folder of the game server's own files.
SINGLE = "singleServer"

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)
    return ok


def read(path, mode="r"):
    try:
        with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8", "errors": "replace"})) as f:
            return f.read()
    except OSError:
        return b"" if "b" in mode else ""


def file_list(text):
    """path -> (md5, fields) of a file list."""
    out = {}
    for line in text.lstrip("\ufeff").splitlines():
        f = line.strip().split(",")
        if len(f) >= 2 and f[0]:
            out[f[0]] = f
    return out


def md5_of(folder, path, sub="muResources"):
    return hashlib.md5(read(os.path.join(folder, sub, path[1:]), "rb")).hexdigest()


def end_with_parent():
    """In the child before it runs: the system sends it SIGTERM when this script ends, however it
    ends (a test runner's kill included), so nothing it started is left running."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def free_port():
    """A loopback port that was free a moment ago."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


class Nginx:
    """nginx in the foreground as one process on 127.0.0.1:port, serving the CDN tree `root`;
    its configuration, logs, pid and temporary folders are in `folder`. `locations` are more
    server-block lines (a case's answers). The access log records each request's path, query,
    Range header, status and body bytes. stop() ends it; every caller stops it in a finally."""

    # The request line's path as the client sent it ($uri follows internal redirects).
    FORMAT = "$request_uri|$http_range|$status|$body_bytes_sent"

    def __init__(self, binary, folder, port, root, locations=""):
        self.folder = folder
        self.proc = None
        if not os.access(binary, os.X_OK):
            raise SystemExit("nginx not found at %s (scripts/setup.sh installs nginx-light)" % binary)
        temp = os.path.join(folder, "temp")
        for sub in ("body", "proxy", "fastcgi", "uwsgi", "scgi"):
            os.makedirs(os.path.join(temp, sub), exist_ok=True)
        self.access = os.path.join(folder, "access.log")
        self.error = os.path.join(folder, "error.log")
        conf = os.path.join(folder, "nginx.conf")
        with open(conf, "w") as f:
            f.write("""daemon off;
master_process off;
worker_processes 1;
pid %(folder)s/nginx.pid;
error_log %(error)s info;
events { worker_connections 64; }
http {
    log_format cdn '%(format)s';
    access_log %(access)s cdn;
    client_body_temp_path %(temp)s/body;
    proxy_temp_path %(temp)s/proxy;
    fastcgi_temp_path %(temp)s/fastcgi;
    uwsgi_temp_path %(temp)s/uwsgi;
    scgi_temp_path %(temp)s/scgi;
    default_type application/octet-stream;
    server {
        listen 127.0.0.1:%(port)d;
        root %(root)s;
%(locations)s
    }
}
""" % {"folder": folder, "error": self.error, "format": self.FORMAT, "access": self.access, "temp": temp,
       "port": port, "root": root, "locations": locations})
        with open(os.path.join(folder, "nginx.out"), "w") as out:
            self.proc = subprocess.Popen([binary, "-p", folder, "-c", conf, "-e", self.error],
                                         stdout=out, stderr=subprocess.STDOUT, preexec_fn=end_with_parent)
        deadline = time.monotonic() + 10
        while self.proc.poll() is None and time.monotonic() < deadline:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
                return
            except OSError:
                time.sleep(0.02)
        self.stop()
        raise SystemExit("nginx did not start on port %d: %s%s" % (port, read(os.path.join(folder, "nginx.out")),
                                                                    read(self.error)))

    def stop(self):
        if self.proc is None or self.proc.poll() is not None:
            return
        self.proc.terminate()
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()

    def requests(self):
        out = []
        for line in read(self.access).splitlines():
            f = line.split("|")
            if len(f) == 4:
                path, _, query = f[0].partition("?")
                # nginx writes "-" for an empty value.
                out.append({"path": path, "query": query, "range": "" if f[1] == "-" else f[1], "status": int(f[2]),
                            "bytes": int(f[3])})
        return out


def listed_wrongly(data, sub="muResources"):
    """The paths of the local list (of the folder `sub`) that are no resource path or whose file
    does not hold the listed md5 (a file the game fetched itself while no list named it is listed
    under "T0")."""
    local = file_list(read(os.path.join(data, sub, "update.data")))
    return [p for p, f in local.items() if not p.startswith("/") or (f[1] != "T0" and md5_of(data, p, sub) != f[1])]


class Run:
    """One server and one client run; the server stops on SIGTERM when the client ends. With
    `nginx` (the case's server-block lines, "" for none) nginx is the CDN; with `quit_when` the
    client gets SIGTERM, the runner's quit, once that test of the run holds. With `game_server` the
    server list's game server names the root of the tree --game-server-cdn names."""

    def __init__(self, args, name, data, fault=None, until=("DEMO_FIRST_SCENE",), frames=900, seed=None,
                 nginx=None, quit_when=None, game_server=False):
        self.run = os.path.join(args.work, name)
        self.data = data
        self.nginx = None
        self.quit_sent = False
        shutil.rmtree(self.run, ignore_errors=True)
        cmd = [args.server, "--app-package", args.app_package, "--cdn", args.cdn, "--sdk-config", args.sdk_config,
               "--settings", args.server_settings, "--run", os.path.join(self.run, "server"), "--seconds", str(RUN_SECONDS + 20)]
        if fault:
            cmd += ["--fault", fault]
        if game_server:
            cmd += ["--game-server-root", args.game_server_cdn]
        port = None
        if nginx is not None:
            port = free_port()
            cmd += ["--cdn-address", "127.0.0.1:%d" % port]
        os.makedirs(self.run, exist_ok=True)
        with open(os.path.join(self.run, "server.log"), "w") as out:
            server = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT)
        try:
            self._client(args, server, name, until, frames, seed, nginx, port, quit_when)
        finally:
            if self.nginx:
                self.nginx.stop()
            if server.poll() is None:
                server.send_signal(signal.SIGTERM)
                try:
                    server.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    server.kill()
                    server.wait()
        self.server_log = read(os.path.join(self.run, "server.log"))
        self.record = json.loads(read(os.path.join(self.run, "server", "record.json")) or "{}")
        print("---- %s: client exit %s after %.2f s wall; logs in %s" % (name, self.code, self.seconds, self.run))
        for line in self.log.splitlines():
            if line.startswith("client: [") or line.startswith("client: figures") or "DEMO" in line:
                print("     " + line)
        check(self.code == 0, name + (": the client quit on SIGTERM" if self.quit_sent else
                                      ": the client ended by itself within %d s" % RUN_SECONDS))
        check(server.returncode == 0 and self.record, name + ": the server stopped on SIGTERM and wrote its record")

    def _client(self, args, server, name, until, frames, seed, nginx, port, quit_when):
        ready = os.path.join(self.run, "server", "ready.json")
        deadline = time.monotonic() + 10
        while not os.path.exists(ready) and server.poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        if not os.path.exists(ready):
            raise SystemExit("demo server did not start: " + read(os.path.join(self.run, "server.log")))
        if seed:
            seed(os.path.join(self.run, "server", "cdn"))
        if nginx is not None:
            self.nginx = Nginx(args.nginx, os.path.join(self.run, "nginx"), port,
                               os.path.join(self.run, "server", "cdn"), nginx)
        cmd = [args.client, "--app-package", os.path.join(self.run, "server", "app"), "--data", self.data,
               "--frames", str(frames)]
        for event in until:
            cmd += ["--until", event]
        log_path = os.path.join(self.run, "client.log")
        start = time.monotonic()
        with open(log_path, "wb") as out:
            client = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT)
            try:
                while client.poll() is None and time.monotonic() - start < RUN_SECONDS:
                    if quit_when and not self.quit_sent and quit_when():
                        client.send_signal(signal.SIGTERM)
                        self.quit_sent = True
                    time.sleep(0.005)
            finally:
                if client.poll() is None:
                    client.kill()
                client.wait()
        self.seconds = time.monotonic() - start
        self.code = client.returncode if self.seconds < RUN_SECONDS else None
        self.log = read(log_path)

    def has(self, text):
        return text in self.log

    def lines(self, pattern):
        return [m for m in re.finditer(pattern, self.log, re.M)]

    def pos(self, text):
        return self.log.find(text)

    def cdn_gets(self, path):
        return [r for r in self.record.get("cdn", []) if r["path"].endswith("/muResources" + path)]

    def nginx_gets(self, path, root=CDN_ROOT):
        return [r for r in self.nginx_requests() if r["path"] == root + path]

    def nginx_requests(self):
        """nginx's requests, each path with its runs of slashes as one (the client asks for the
        game server's version file and list as "//gs1/muResources/...")."""
        return [dict(r, path=re.sub("/+", "/", r["path"])) for r in self.nginx.requests()] if self.nginx else []

    def channel(self, event):
        return [c for c in self.record.get("channel", []) if c["event"] == event]

    def no_secrets(self, settings):
        logs = self.log + self.server_log + read(os.path.join(self.data, "outLog.txt"))
        secrets = [settings[k] for k in SECRET_KEYS if settings.get(k)] + [settings["channel key"], "channelPostMd5Key"]
        check(not any(s in logs for s in secrets), "no log holds a demo key or the base configuration text")


def reports(run):
    return [int(m.group(1)) for m in run.lines(r"^loginReportedData (\d+)")]


def road(args, settings):
    data = os.path.join(args.work, "road-data")
    shutil.rmtree(data, ignore_errors=True)
    cdn_list = {}
    seeded = {}

    def seed(cdn):
        # A partial download of the changed pack, as an interrupted run leaves it.
        text = read(os.path.join(cdn, "v2", "muResources", "all_android.data"))
        cdn_list.update(file_list(text))
        md5 = cdn_list[PACK][1]
        pack = read(os.path.join(cdn, "v2", "muResources", PACK[1:]), "rb")
        temp = os.path.join(data, "muResources", PACK[1:] + "_temp" + md5)
        os.makedirs(os.path.dirname(temp), exist_ok=True)
        with open(temp, "wb") as f:
            f.write(pack[: len(pack) // 2])
        seeded["size"] = len(pack) // 2

    r = Run(args, "road", data, seed=seed)
    # Reports in the order the client sent them.
    sent = reports(r)
    wanted = [1000, 1200, 1300, 1400, 1600, 1700]
    check([p for p in sent if p in wanted] == wanted, "reports 1000 to 1700 sent once each, in order: %s" % sent)
    check(sent.count(1100) == 1 and r.pos("Deserialize phoneinfo success") < r.pos("loginReportedData 1100"),
          "report 1100 once, after the device handshake")
    arrived = sorted(x["location"] for x in r.record["reports"] if "location" in x)
    check(arrived == sorted(sent), "the server received every report sent: %s" % arrived)
    act = r.channel("Activation")
    check(len(act) == 1 and act[0]["signatureOk"], "one Activation event with a valid signature")
    check(all(c["signatureOk"] for c in r.record["channel"]), "every channel event is signed correctly")
    r.no_secrets(settings)
    # No start-up step fails: the login background and music, the UI font, the catalogue and
    # the shaders all load.
    failed = [m.group(0) for m in r.lines(r"^\S+ load error.*$")]
    check(not failed and r.has("onFontLoaded success"), "every start-up load succeeded: failed %s" % failed)
    # The update.
    check(r.has("] FIEL_VERSION_LOADED") and r.has("] UPDATE_END"), "FIEL_VERSION_LOADED and UPDATE_END posted")
    gets = r.cdn_gets(PACK)
    check(len(gets) == 1 and gets[0]["range"] == "bytes=%d-" % seeded["size"] and gets[0]["status"] == 206,
          "the changed pack resumed with a range request: %s" % gets)
    check(r.has("DEMO scripts from the cdn pack, version 2"), "the CDN's changed module is the one that runs")
    local = file_list(read(os.path.join(data, "muResources", "update.data")))
    check(local.get(PACK, [None, None])[1] == cdn_list[PACK][1] and
          local.get(BACKGROUND, [None, None])[1] == cdn_list[BACKGROUND][1],
          "the local list records the CDN's md5 of the fetched files")
    check(read(os.path.join(data, "muResources", "resVersion.txt")).strip() == "2", "the local version is the CDN's")
    got = read(os.path.join(data, "muResources", PACK[1:]), "rb")
    check(len(got) == int(cdn_list[PACK][2]), "the resumed pack is whole")
    # Binding and hand-over.
    bound = r.lines(r"bound in (\d+) frames")
    check(bound and int(bound[0].group(1)) > 1, "the binding ran in slices over several frames")
    check(r.has("] FIRST_CONFIG_LOADED") and r.has("window Lua_StartWindow action 1") and
          r.has("window MapClickWindow action 1"), "first configuration loaded and the hand-over windows opened")
    check(r.has("] CHECK_LIUHAI") and r.has("ServerConfig.configLiuhaiHight = 60"),
          "the notch check read the phone's row of the constants table")
    check(0 < r.pos("addLuaWindow:") < r.pos("DEMO platform message netState"),
          "the held platform message reached the scripts after addLuaWindow")
    # The game server and the end of the road.
    frames = [(f["msgId"], f["serial"], f["crcOk"]) for f in r.record["frames"]]
    check(frames == [(10100001, 1, True), (10100004, 2, True)], "login then role choice, good CRCs, serials 1 and 2")
    check(r.has("DEMO role name DemoHero"), "the scripts printed the role name")
    check(r.has("] BACKGROUND_DOWNLOAD_END"), "the background download ended")
    check(r.has("DEMO scene shown 1") and not r.has("create scene error"), "scene 1 loaded from its bundle and was shown")
    check(r.has("] DEMO_FIRST_SCENE"), "the road ended at the first scene")
    # The closing line names each window once, in the order of its first open request, with
    # the number of requests where there were more than one.
    asked = {}
    for m in r.lines(r"^client: window (\S+) action 1(?:,|$)"):
        asked[m.group(1)] = asked.get(m.group(1), 0) + 1
    closing = r.lines(r"^client: windows asked to open: (.*)$")
    named = closing[0].group(1).split(", ") if closing else []
    check(len(asked) > 1 and any(n > 1 for n in asked.values()) and
          named == [w + (" (%d requests)" % n if n > 1 else "") for w, n in asked.items()],
          "the closing line names each window asked to open once, with its count of requests: %s" % named)
    figures = r.lines(r"^client: figures: (\d+) frames, ([\d.]+) s wall(?:, longest frame while the background "
                      r"download ran ([\d.]+) ms)?")
    if figures:
        f = figures[0]
        print("figures: %s frames, %s s from start to the first scene (budget 10 s), longest frame during the "
              "background download %s ms (against 16.7 ms)" % (f.group(1), f.group(2), f.group(3)))

    second = Run(args, "road-again", data)
    fetched = [x["path"] for x in second.record.get("cdn", [])
               if not x["path"].endswith(("/version_android.txt", "/all_android.data", "/res_path.txt"))
               and x["status"] in (200, 206)]
    check(not fetched, "a second run on the same data folder fetches nothing: %s" % fetched)
    check(second.has("] DEMO_FIRST_SCENE"), "the second run reaches the first scene too")


def refused_list(args, settings):
    """A fresh data folder where muResources/update.data cannot be saved (a folder stands at its
    place, so every rename onto it is refused), then a run on the same folder with the way clear."""
    data = os.path.join(args.work, "refused-list-data")
    shutil.rmtree(data, ignore_errors=True)
    listed = os.path.join(data, "muResources", "update.data")
    os.makedirs(os.path.join(listed, "held"))
    cdn_list = {}

    def seed(cdn):
        cdn_list.update(file_list(read(os.path.join(cdn, "v2", "muResources", "all_android.data"))))

    r = Run(args, "refused-list", data, seed=seed)
    out_log = read(os.path.join(data, "outLog.txt"))
    refused = re.compile(r"saveToFile \S*/muResources/update\.data failed: .*: Is a directory")
    check(refused.search(r.log) is not None and refused.search(out_log) is not None,
          "the refused list save is logged as an error with the file and the reason, on the console and in outLog.txt")
    check(r.has("] BACKGROUND_DOWNLOAD_END") and r.has("] DEMO_FIRST_SCENE"), "the road still goes to its end")
    check(read(os.path.join(data, "muResources", "resVersion.txt")).strip() != "2",
          "the version is not saved over a list that was not")
    r.no_secrets(settings)

    shutil.rmtree(listed)
    second = Run(args, "refused-list-again", data)
    local = file_list(read(os.path.join(data, "muResources", "update.data")))
    for path in (PACK, BACKGROUND):
        body = read(os.path.join(data, "muResources", path[1:]), "rb")
        check(local.get(path, [None, None])[1] == cdn_list[path][1] == hashlib.md5(body).hexdigest(),
              "the run with the way clear lists %s with the CDN's md5, and the file holds it" % path)
    check(read(os.path.join(data, "muResources", "resVersion.txt")).strip() == "2", "and saves version 2")
    check(second.has("] DEMO_FIRST_SCENE"), "the run with the way clear reaches the first scene")


def fault(args, settings, name):
    data = os.path.join(args.work, name + "-data")
    shutil.rmtree(data, ignore_errors=True)
    # Each fault run stops on the event that ends its road, or after enough frames for the
    # road to have gone as far as it goes (the hand-over posts no event of its own).
    until = {"cdn-down": ("CONFIG_LOADED",), "refuse": ("SOCKET_CONNECTFAIL_TIPS",)}.get(name, ("DEMO_FIRST_SCENE",))
    frames = 300 if name in ("no-version", "bad-md5", "damaged-pack") else 900
    r = Run(args, name, data, fault=name, until=until, frames=frames)
    check(not listed_wrongly(data), "the local list names only files that hold the bytes it names")
    if name == "bad-md5":
        check(PACK not in file_list(read(os.path.join(data, "muResources", "update.data"))),
              "the local list records no damaged download")
    r.no_secrets(settings)
    if name == "cdn-down":
        check(r.has("] UPDATE_END") and not r.has("] FIEL_VERSION_LOADED"), "no root path: the update ends at once")
        check(r.has("DEMO scripts from the package pack, version 1"), "the package's copies run")
    elif name == "no-version":
        check(not r.has("] UPDATE_END"), "the road ends at the update")
        check(re.search(r'window LoadTipsWindow action 1, dialog "' + re.escape(args.text14) + '"', r.log) is not None,
              "the LoadTipsWindow request with text 14")
    elif name == "bad-md5":
        check(len(r.cdn_gets(PACK)) >= 3, "the pack was tried three times: %d" % len(r.cdn_gets(PACK)))
        check(len(r.channel("ResDownloadFailed")) >= 1, "the failed-download report was sent")
        check(r.has("window LoadTipsWindow action 1"), "the dialog was requested")
        check(not os.path.exists(os.path.join(data, "muResources", PACK[1:])), "no pack was kept")
    elif name == "refuse":
        check(r.has("DEMO SOCKET_CONNECTFAIL_TIPS " + args.text10001), "SOCKET_CONNECTFAIL_TIPS with text 10001 "
              "reached the scripts")
        check(not r.record["frames"], "the game server saw no frame")
    elif name == "damaged-pack":
        check(r.has("load lua pack fail : main"), "the damaged pack's load failed with a log line")
        check(r.has("window Lua_StartWindow action 1"), "start-up still reached the hand-over")


# ---- nginx as the CDN ---------------------------------------------------------------------

ERROR_PAGE = ("<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n"
              "<center><h1>502 Bad Gateway</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n")


def served_list(run, root=CDN_ROOT):
    """path -> fields of the CDN list the run served under `root`."""
    return file_list(read(os.path.join(run.run, "server", "cdn", root[1:], LIST[1:])))


def check_listed_and_whole(run, cdn_list, what):
    """Every file of the CDN list has its newest copy with the CDN's md5 and bytes: in the local
    list and folder, or, where the local list does not name it, in the package's list and
    folder; the local version is the CDN's."""
    local = file_list(read(os.path.join(run.data, "muResources", "update.data")))
    app = os.path.join(run.run, "server", "app")
    package = file_list(read(os.path.join(app, "update.data")))
    wrong = []
    for p, f in cdn_list.items():
        held, folder = (local, run.data) if p in local else (package, app)
        if held.get(p, [None, None])[1] != f[1] or md5_of(folder, p) != f[1]:
            wrong.append(p)
    check(cdn_list and not wrong, what + ": every file of the CDN list is listed with its md5 and whole: %s" % wrong)
    check(read(os.path.join(run.data, "muResources", "resVersion.txt")).strip() == "2", what + ": version 2 is saved")


def nginx_first_start(args, data):
    r = Run(args, "nginx-first-start", data, nginx="")
    check(r.has("] DEMO_FIRST_SCENE"), "a first start against nginx reaches the first scene")
    check(not r.record.get("cdn") and r.nginx_gets(LIST) and r.nginx_gets(PACK),
          "the client's CDN requests went to nginx, none to the demo server")
    check_listed_and_whole(r, served_list(r), "the first start")


def nginx_quit_resume(args, data):
    partial = os.path.join(data, "muResources", BACKGROUND[1:] + "_")
    paced = "location = %s%s { limit_rate 4k; }" % (CDN_ROOT, BACKGROUND)
    first = Run(args, "nginx-quit", data, nginx=paced,
                quit_when=lambda: os.path.exists(partial) and os.path.getsize(partial) > 0)
    size = os.path.getsize(partial) if os.path.exists(partial) else 0
    whole = int(served_list(first)[BACKGROUND][2])
    check(first.quit_sent and 0 < size < whole and os.path.exists(partial[:-1] + "_m"),
          "the quit mid-body of the paced file left its partial (%d of %d bytes) and its marker" % (size, whole))
    second = Run(args, "nginx-resume", data, nginx="")
    gets = second.nginx_gets(BACKGROUND)
    check(len(gets) == 1 and gets[0]["range"] == "bytes=%d-" % size and gets[0]["status"] == 206 and
          gets[0]["bytes"] == whole - size,
          "the next start resumed with a Range from the partial's length and got the rest: %s" % gets)
    check(second.has("] DEMO_FIRST_SCENE"), "the resumed start reaches the first scene")
    check_listed_and_whole(second, served_list(second), "the resumed start")


def error_page_at(path):
    """The server-block line that answers the CDN path with ERROR_PAGE as a 200 HTML page."""
    page = ERROR_PAGE.replace("\r\n", "\\r\\n").replace('"', '\\"')
    return 'location = %s%s { default_type text/html; return 200 "%s"; }' % (CDN_ROOT, path, page)


def nginx_html_list(args, data):
    first = Run(args, "nginx-html-list", data, nginx=error_page_at(LIST))
    gets = first.nginx_gets(LIST)
    check(gets and gets[0]["status"] == 200 and gets[0]["bytes"] == len(ERROR_PAGE), "nginx answered the list with "
          "the error page: %s" % gets)
    check(re.search(r"update list \S*%s%s: \d+ damaged lines skipped.*version 2 is not saved" %
                    (re.escape(CDN_ROOT), re.escape(LIST)), first.log) is not None,
          "the log names the list and what was wrong")
    check(read(os.path.join(data, "muResources", "resVersion.txt")).strip() != "2", "no version is saved")
    wrong = listed_wrongly(data)
    check(not wrong, "the local list names nothing wrongly: %s" % wrong)
    second = Run(args, "nginx-html-list-healthy", data, nginx="")
    check(second.has("] DEMO_FIRST_SCENE"), "the next healthy start reaches the first scene")
    check_listed_and_whole(second, served_list(second), "the next healthy start")


def nginx_redirect(args, data):
    moved = "/moved" + BACKGROUND
    # The moved path serves the same bytes.
    lines = ("location = %s%s { return 302 %s%s$is_args$args; }\n" % (CDN_ROOT, BACKGROUND, CDN_ROOT, moved) +
             "location = %s%s { try_files %s%s =404; }" % (CDN_ROOT, moved, CDN_ROOT, BACKGROUND))
    r = Run(args, "nginx-redirect", data, nginx=lines)
    whole = int(served_list(r)[BACKGROUND][2])
    check([g["status"] for g in r.nginx_gets(BACKGROUND)][:1] == [302] and
          any(g["status"] in (200, 206) and g["bytes"] == whole for g in r.nginx_gets(moved)),
          "the background file was answered with a 302 and fetched from where it pointed: %s, %s" %
          (r.nginx_gets(BACKGROUND), r.nginx_gets(moved)))
    check(not r.has("HttpStatusCode Error 302"), "no try failed on the 302")
    check_listed_and_whole(r, served_list(r), "the redirected background file")


def newer_scene_bundle(cdn):
    """Makes the CDN tree's first-scene bundle a newer copy the loader fetches itself: its entries
    re-packed stored (the same entries, so it still opens, in other bytes) and its list line given
    the new md5 and size and flag 0, a background file. Returns the new md5."""
    res = os.path.join(cdn, CDN_ROOT[1:])
    bundle = os.path.join(res, SCENE_BUNDLE[1:])
    with zipfile.ZipFile(bundle) as old:
        entries = [(info, old.read(info)) for info in old.infolist()]
    with zipfile.ZipFile(bundle, "w") as new:
        for info, body in entries:
            stored = zipfile.ZipInfo(info.filename, info.date_time)
            stored.external_attr = info.external_attr
            new.writestr(stored, body, zipfile.ZIP_STORED)
    body = read(bundle, "rb")
    if hashlib.md5(body).hexdigest() == file_list(read(os.path.join(res, LIST[1:]))).get(SCENE_BUNDLE, [None, None])[1]:
        raise SystemExit("the re-packed copy of %s is the same" % SCENE_BUNDLE)
    return relist(res, SCENE_BUNDLE, body, flag="0")


def relist(res, path, body, flag=None):
    """Gives the line of `path` in the list of the CDN folder `res` the md5 and size of `body`, and
    the flag `flag` when given; returns the md5."""
    md5 = hashlib.md5(body).hexdigest()
    listed = os.path.join(res, LIST[1:])
    lines = read(listed).splitlines()
    at = [i for i, l in enumerate(lines) if l.split(",")[0] == path]
    if len(at) != 1:
        raise SystemExit("the list %s does not name %s once" % (listed, path))
    f = lines[at[0]].split(",")
    f[1:3] = [md5, str(len(body))]
    if flag is not None:
        f[3] = flag
    lines[at[0]] = ",".join(f)
    with open(listed, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    return md5


def nginx_loader_page(args, data):
    """The first scene's bundle, newer on the CDN, is answered with an HTML page: the loader
    keeps no copy of it and lists nothing for it, the background download's tries fail on it and
    no version is saved; the next start against a healthy CDN fetches it and saves version 2."""
    listed = {}
    # The road stops short of the first scene (the background download does not end well), so
    # the run ends at its frame bound.
    first = Run(args, "nginx-loader-page", data, nginx=error_page_at(SCENE_BUNDLE), frames=300,
                seed=lambda cdn: listed.update(md5=newer_scene_bundle(cdn)))
    page_md5 = hashlib.md5(ERROR_PAGE.encode()).hexdigest()
    # The loader asks without a Range, the background download from the first byte.
    gets = [(g["range"], g["status"], g["bytes"]) for g in first.nginx_gets(SCENE_BUNDLE)]
    page = (200, len(ERROR_PAGE))
    check([g[1:] for g in gets if not g[0]] == [page], "nginx answered the loader's request for the scene bundle "
          "with the error page: %s" % gets)
    check(first.has("loaded file %s not stored: listed md5 %s, the bytes' md5 %s" %
                    (SCENE_BUNDLE, listed["md5"], page_md5)),
          "the log names the bundle, its listed md5 and the page's md5 %s" % page_md5)
    check(not os.path.exists(os.path.join(data, "muResources", SCENE_BUNDLE[1:])),
          "the data folder holds no file at the bundle's path, so no copy of the page")
    local = file_list(read(os.path.join(data, "muResources", "update.data")))
    check(local.get(SCENE_BUNDLE, [None, None])[1] != listed["md5"],
          "the local list does not list the bundle under the CDN's md5: %s" % local.get(SCENE_BUNDLE))
    wrong = listed_wrongly(data)
    check(not wrong, "the local list names nothing wrongly: %s" % wrong)
    tries = [g[1:] for g in gets if g[0]]
    check(tries and all(t == page for t in tries), "the background download's tries were answered with the "
          "error page too: %s" % tries)
    # The page is no bundle: the scene's load fails on it.
    check(re.search(r"^\S*%s%s decode error: not a bundle" % (re.escape(CDN_ROOT), re.escape(SCENE_BUNDLE)),
                    first.log, re.M) is not None, "the scene's load of the page failed: it is not a bundle")
    check(first.lines(r"^@back_down=== DownLoadFinish\..*isErrorFinish: True") and
          not first.has("] BACKGROUND_DOWNLOAD_END") and not first.has("] DEMO_FIRST_SCENE"),
          "the background download ended with errors, so no BACKGROUND_DOWNLOAD_END and no first scene")
    check(read(os.path.join(data, "muResources", "resVersion.txt")).strip() != "2", "no version is saved")
    second = Run(args, "nginx-loader-page-healthy", data, nginx="",
                 seed=lambda cdn: listed.update(again=newer_scene_bundle(cdn)))
    check(listed["again"] == listed["md5"], "the healthy CDN serves the same newer bundle")
    check(second.has("] DEMO_FIRST_SCENE"), "the next healthy start reaches the first scene")
    check_listed_and_whole(second, served_list(second), "the next healthy start")


def game_server_root(args):
    """The game server's root on the CDN ("/gs1"): the folder name of its tree, as the demo server
    serves it."""
    return "/" + os.path.basename(os.path.normpath(args.game_server_cdn))


def relist_file(res, path, body):
    """Writes `body` at `path` of the CDN folder `res` and gives the path's line of the folder's list
    the body's md5 and size."""
    with open(os.path.join(res, path[1:]), "wb") as f:
        f.write(body)
    relist(res, path, body)


def game_server_version_4(root):
    """A seed: the game server's root at version 4, with other bytes (the same each time) of the
    file both lists name and of the file only its list names."""
    def seed(cdn):
        res = os.path.join(cdn, root[1:], "muResources")
        for path, size in ((BACKGROUND, 36864), (GAME_SERVER_ONLY, 20480)):
            body = b"".join(hashlib.md5(("%s version 4 %d" % (path, i)).encode()).digest() for i in range(size // 16))
            relist_file(res, path, body)
        with open(os.path.join(res, "version_android.txt"), "w") as out:
            out.write('{"res":4,"dll":1}\n')
    return seed


def check_game_server(run, root, version, what):
    """The start reached the first scene with no failed download; both saved lists (the data
    folder's muResources and singleServer) name only files that hold the bytes they name; the game
    server's own files (BACKGROUND with its bytes, GAME_SERVER_ONLY) are in singleServer, listed
    with the md5 the game server's list names; the saved versions are the main list's 2 and the
    game server's."""
    check(run.has("] DEMO_FIRST_SCENE"), what + ": the first scene is reached")
    failed = [m.group(0) for m in run.lines(r"\S+ check failed.*$")]
    check(not failed and not run.has("isErrorFinish: True"),
          what + ": no download failed its checks and the background download ended without errors: %s" % failed)
    for sub in ("muResources", SINGLE):
        wrong = listed_wrongly(run.data, sub)
        check(not wrong, what + ": every file %s/update.data names holds the md5 listed: %s" % (sub, wrong))
    main = served_list(run)
    served = served_list(run, root + "/muResources")
    md5s = [lst.get(BACKGROUND, [None, None])[1] for lst in (main, served)]
    check(None not in md5s and md5s[0] != md5s[1] and GAME_SERVER_ONLY in served and GAME_SERVER_ONLY not in main,
          what + ": both lists name %s, with other bytes, and only the game server's names %s" %
          (BACKGROUND, GAME_SERVER_ONLY))
    single = file_list(read(os.path.join(run.data, SINGLE, "update.data")))
    for path in (BACKGROUND, GAME_SERVER_ONLY):
        listed, want = single.get(path, [None, None])[1], served.get(path, [None, None])[1]
        check(want and listed == want == md5_of(run.data, path, SINGLE),
              what + ": singleServer holds the game server's %s, listed with its md5 %s: %s" % (path, want, listed))
    check(read(os.path.join(run.data, "muResources", "resVersion.txt")).strip() == "2", what + ": version 2 is saved")
    check(read(os.path.join(run.data, SINGLE, "resVersion.txt")).strip() == str(version),
          what + ": the game server's version %d is saved in singleServer" % version)


def check_game_server_fetches(run, root, what):
    """The game server's own files were fetched from its root, and the file both lists name only
    from there."""
    for path in (BACKGROUND, GAME_SERVER_ONLY):
        gets = [g["status"] for g in run.nginx_gets(path, root + "/muResources")]
        check(gets and all(s in (200, 206) for s in gets), what + ": %s was fetched from %s: %s" % (path, root, gets))
    check(not run.nginx_gets(BACKGROUND), what + ": %s was not fetched from the main root: %s" %
          (BACKGROUND, run.nginx_gets(BACKGROUND)))


def nginx_game_server(args, data):
    """The game server names a root of its own on the CDN ("/gs1", version 3): a first start, a start
    after the root went to version 4 with other bytes of the file both lists name and of the file
    only its list names, and a start that fetches nothing."""
    root = game_server_root(args)
    first = Run(args, "nginx-game-server", data, nginx="", game_server=True)
    check(first.has("DEMO game server resource root " + root) and first.lines(r"checkServerUpdate preDownList:") and
          first.nginx_gets("/version_android.txt", root + "/muResources") and
          first.nginx_gets(LIST, root + "/muResources"),
          "the scripts named the game server's root %s and the client read its version file and list there" % root)
    check(not first.record.get("cdn"), "the client's CDN requests went to nginx, none to the demo server")
    check_game_server_fetches(first, root, "the first start")
    check_game_server(first, root, 3, "the first start")

    update = Run(args, "nginx-game-server-update", data, nginx="", game_server=True, seed=game_server_version_4(root))
    check_game_server_fetches(update, root, "the game server's update")
    check_game_server(update, root, 4, "the game server's update")

    again = Run(args, "nginx-game-server-again", data, nginx="", game_server=True, seed=game_server_version_4(root))
    fetched = [(r["path"], r["status"]) for r in again.nginx_requests()
               if not r["path"].endswith(("/version_android.txt", LIST, "/res_path.txt"))]
    check(not fetched, "the next start fetches nothing: %s" % fetched)
    check_game_server(again, root, 4, "the next start")


NGINX_CASES = {"nginx-first-start": nginx_first_start, "nginx-quit-resume": nginx_quit_resume,
               "nginx-html-list": nginx_html_list, "nginx-redirect": nginx_redirect,
               "nginx-loader-page": nginx_loader_page, "nginx-game-server": nginx_game_server}


def nginx_case(args, settings, name):
    data = os.path.join(args.work, name + "-data")
    shutil.rmtree(data, ignore_errors=True)
    NGINX_CASES[name](args, data)


def main():
    p = argparse.ArgumentParser()
    for a in ("--client", "--server", "--app-package", "--cdn", "--sdk-config", "--server-settings", "--work", "--case"):
        p.add_argument(a, required=True)
    p.add_argument("--text14", default="更新出了问题，请检查网络连接，或者寻求客服帮助")
    p.add_argument("--lang", required=True, help="the demo's language table source (id TAB text)")
    p.add_argument("--nginx", default="/usr/sbin/nginx", help="the nginx program of the nginx- cases")
    p.add_argument("--game-server-cdn", help="the game server's own resource root tree (mkdemo --game-server)")
    args = p.parse_args()
    if args.case == "nginx-game-server" and not args.game_server_cdn:
        p.error("--case nginx-game-server needs --game-server-cdn")
    lang = dict(l.split("\t", 1) for l in read(args.lang).splitlines() if "\t" in l)
    args.text10001 = lang.get("10001", "").strip()
    os.makedirs(args.work, exist_ok=True)
    settings = json.loads(read(os.path.join(args.app_package, "settings.json")) or "{}")
    settings["channel key"] = json.loads(read(args.server_settings))["channelPostMd5Key"]
    if args.case == "road":
        road(args, settings)
    elif args.case == "refused-list":
        refused_list(args, settings)
    elif args.case in NGINX_CASES:
        nginx_case(args, settings, args.case)
    else:
        fault(args, settings, args.case)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
