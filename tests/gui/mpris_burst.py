#!/usr/bin/env python3
"""Sends PAIRS pairs of MPRIS Play and Stop calls to Zelvio on the session bus without waiting for any answer, as a
hurried hand on the media keys would, then asks for the playback status and prints it: the bus delivers a
connection's calls in order, so the answer comes once every call before it has been handled.
Usage: mpris_burst.py PAIRS"""
import sys

import dbus
import dbus.lowlevel

SERVICE = "org.mpris.MediaPlayer2.zelvio"
PATH = "/org/mpris/MediaPlayer2"
PLAYER = "org.mpris.MediaPlayer2.Player"

bus = dbus.SessionBus()
for _ in range(int(sys.argv[1])):
    for method in ("Play", "Stop"):
        bus.send_message(dbus.lowlevel.MethodCallMessage(SERVICE, PATH, PLAYER, method))
player = bus.get_object(SERVICE, PATH)
print(player.Get(PLAYER, "PlaybackStatus", dbus_interface="org.freedesktop.DBus.Properties", timeout=120))
