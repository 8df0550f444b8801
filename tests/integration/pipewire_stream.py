"""The output stream a process plays into PipeWire, from pw-dump's JSON on standard input: its state, the latency
it asked the graph for in milliseconds, and the interface it came through ("pipewire" for PipeWire's own, or e.g.
"pipewire-pulse"). Prints nothing when the process has no such stream. Usage: pw-dump | pipewire_stream.py PID"""
import json
import sys

pid = sys.argv[1]
objects = json.load(sys.stdin)
clients = {o["id"]: o["info"]["props"] for o in objects
           if o.get("type") == "PipeWire:Interface:Client" and o.get("info")
           and str(o["info"]["props"].get("application.process.id")) == pid}
for node in objects:
    props = node.get("info", {}).get("props", {}) if node.get("type") == "PipeWire:Interface:Node" else {}
    if props.get("media.class") == "Stream/Output/Audio" and props.get("client.id") in clients:
        frames, rate = props.get("node.latency", "0/1").split("/")
        api = clients[props["client.id"]].get("client.api", "pipewire")
        print(node["info"]["state"], round(1000 * int(frames) / int(rate)), api)
        break
