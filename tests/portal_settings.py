"""Stands in for the desktop portal's settings on the session bus, as GNOME's
portal serves them: here only the title bar's button layout, which Qt's
GNOME-style title bar reads to know which buttons to draw.

Usage: portal_settings.py BUTTON_LAYOUT (such as "appmenu:minimize,maximize,close").
Prints "ready" once it owns the portal's name, then serves until it is ended.
"""

import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.freedesktop.portal.Settings">
    <method name="ReadAll">
      <arg type="as" name="namespaces" direction="in"/>
      <arg type="a{sa{sv}}" name="value" direction="out"/>
    </method>
    <method name="Read">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="ReadOne">
      <arg type="s" name="namespace" direction="in"/>
      <arg type="s" name="key" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <signal name="SettingChanged">
      <arg type="s" name="namespace"/>
      <arg type="s" name="key"/>
      <arg type="v" name="value"/>
    </signal>
    <property name="version" type="u" access="read"/>
  </interface>
</node>
"""


def main():
    settings = {
        "org.gnome.desktop.wm.preferences": {"button-layout": GLib.Variant("s", sys.argv[1])}
    }

    def call(_connection, _sender, _path, _interface, method, args, invocation):
        if method == "ReadAll":
            wanted = args[0]
            found = {ns: keys for ns, keys in settings.items() if not wanted or ns in wanted}
            invocation.return_value(GLib.Variant("(a{sa{sv}})", (found,)))
            return
        namespace, key = args
        value = settings.get(namespace, {}).get(key)
        if value is None:
            invocation.return_dbus_error(
                "org.freedesktop.portal.Error.NotFound", f"no setting {namespace} {key}"
            )
        elif method == "Read":  # the older call, which wraps the value once more
            invocation.return_value(GLib.Variant("(v)", (GLib.Variant("v", value),)))
        else:
            invocation.return_value(GLib.Variant("(v)", (value,)))

    def get_property(*_args):
        return GLib.Variant("u", 2)

    loop = GLib.MainLoop()
    interface = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]

    def connected(connection, _name):
        connection.register_object(
            "/org/freedesktop/portal/desktop", interface, call, get_property, None
        )

    def acquired(_connection, _name):
        print("ready", flush=True)

    def lost(_connection, _name):
        print("portal_settings.py: could not own the portal's name", file=sys.stderr)
        loop.quit()

    Gio.bus_own_name(
        Gio.BusType.SESSION,
        "org.freedesktop.portal.Desktop",
        Gio.BusNameOwnerFlags.NONE,
        connected,
        acquired,
        lost,
    )
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
