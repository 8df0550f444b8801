#!/usr/bin/env python3
"""The menu of a StatusNotifier item as the desktop reads it over com.canonical.dbusmenu.
Usage: tray_menu.py ITEM list SUBMENU      prints each item of the submenu: its label, then "off" when it is disabled
                                             and "checked" when it is checked
       tray_menu.py ITEM click SUBMENU LABEL clicks the submenu's item, as the desktop does when the user picks it
ITEM is the item's bus name as it registered with the watcher."""
import sys
import time

import dbus

MENU = "com.canonical.dbusmenu"

item, command, submenu = sys.argv[1:4]
bus = dbus.SessionBus()
path = bus.get_object(item, "/StatusNotifierItem").Get(
    "org.kde.StatusNotifierItem", "Menu", dbus_interface="org.freedesktop.DBus.Properties")
menu = dbus.Interface(bus.get_object(item, path), MENU)
_, (_, _, top) = menu.GetLayout(0, -1, ["label", "enabled", "toggle-state"])
parent = next(node for node in top if node[1].get("label") == submenu)
children = parent[2]
if command == "list":
    for _, properties, _ in children:
        words = [str(properties.get("label", "-"))]
        if not properties.get("enabled", True):
            words.append("off")
        if properties.get("toggle-state", 0) == 1:
            words.append("checked")
        print(" ".join(words))
elif command == "click":
    chosen = next(node for node in children if node[1].get("label") == sys.argv[4])
    menu.Event(chosen[0], "clicked", dbus.String("", variant_level=1), dbus.UInt32(int(time.time())))
else:
    sys.exit(f"unknown command {command}")
