"""Single pictures: splash logos, panels, banners, the coin, the burst's particle."""


def pictures():
    return {}
